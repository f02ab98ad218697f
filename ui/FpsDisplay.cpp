/*
 * Counts frames and, once the interval has passed, writes the average rate and starts a new count.
 */
#include "ui/FpsDisplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void FpsDisplay::Start() {
    if (!text) text = GetComponent<engine::Text>();
    lastUpdate_ = engine::Time::realtimeSinceStartup();
    frames_ = 0;
}

void FpsDisplay::Update() {
    ++frames_;
    const double now = engine::Time::realtimeSinceStartup();
    const double elapsed = now - lastUpdate_;
    if (elapsed <= updateInterval) return;
    // Divides by the time really elapsed, not the nominal interval: 31 frames in 0.51 s show 60.
    if (text) text->text = "FPS：" + std::to_string(static_cast<int>(frames_ / elapsed));
    frames_ = 0;
    lastUpdate_ = now;
}
