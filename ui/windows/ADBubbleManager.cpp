/*
 * Counts levels until the bubble is due, then moves it a little each frame inside a rectangle.
 * Init must accept the anchors first, since ShowBubble does nothing without them. startMove links
 * the parts: ShowBubble sets it, Update moves the bubble only while it is set, and HideBubble
 * clears it and restarts the count.
 */
#include "ui/windows/ADBubbleManager.h"

#include <string>

#include "config/GameConfigHelper.h"
#include "config/IdiomConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "ui/windows/ADBubble.h"

namespace {

float RandomSign() {
    return engine::Random::Value() > 0.5f ? 1.0f : -1.0f;
}

}  // namespace

void ADBubbleManager::Awake() {
    instance_ = this;
}

void ADBubbleManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void ADBubbleManager::Init() {
    usable_ = poss.size() >= 4 && adBubble;
    for (size_t i = 0; usable_ && i < poss.size(); ++i) usable_ = poss[i] != nullptr;
    if (!usable_) {
        // Without its four bounds the area is undefined: no bubble rather than a guess.
        if (!reported_)
            engine::Log::Error("Ad bubble: the drift area needs four anchor points, " +
                               std::to_string(poss.size()) + " given; no bubble is shown");
        reported_ = true;
        return;
    }
    xmin = poss[0]->transform().localPosition.x;
    ymin = poss[1]->transform().localPosition.y;
    xmax = poss[2]->transform().localPosition.x;
    ymax = poss[3]->transform().localPosition.y;
    ChangeDir();
}

void ADBubbleManager::ShowBubble() {
    // Levels started while the bubble is already out are not counted.
    if (!usable_ || startMove) return;
    times += 1;
    using MorvikGames::Config::IdiomConfig;
    auto config = MorvikGames::Config::GameConfigHelper::GetConfig<IdiomConfig>();
    const int interval = config ? config->cpLevelInterval : IdiomConfig{}.cpLevelInterval;
    // With an interval of 3, the first two calls only count and the third brings the bubble out.
    // The count is reset in HideBubble, not here.
    if (times < interval) return;
    engine::GameObject* start =
        poss[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(poss.size())))];
    engine::GameObject* bubble = adBubble->gameObject();
    bubble->transform().localPosition = start->transform().localPosition;
    bubble->SetActive(true);
    adBubble->Init(engine::Random::Value() > 0.5f ? AdBubbleType::gold : AdBubbleType::lives);
    startMove = true;
}

void ADBubbleManager::HideBubble() {
    startMove = false;
    times = 0;
    if (adBubble) adBubble->gameObject()->SetActive(false);
}

void ADBubbleManager::ChangeDir() {
    // The upper bound is exclusive, so x is 1 to 9 and y 2 to 10 in size, with either sign.
    // Neither can be 0, so the direction has a length to divide by.
    const float x = static_cast<float>(engine::Random::Range(1, 10)) * RandomSign();
    const float y = static_cast<float>(engine::Random::Range(2, 11)) * RandomSign();
    dir = {x, y, 0};
}

void ADBubbleManager::Update() {
    if (startMove) Move(engine::Time::deltaTime());
}

void ADBubbleManager::Move(float seconds) {
    if (!adBubble) return;
    const float length = dir.Length();
    if (length <= 0) ChangeDir();
    // Dividing by the length makes the pace independent of the rolled direction: dir (3, 4) at
    // speed 100 over 0.02 s moves 20 units, as (12, 16).
    displacement = length > 0 ? dir / length * (speed * seconds * 10) : engine::Vector3{};
    engine::RectTransform& t = adBubble->transform();
    nexPos = t.localPosition + displacement;
    // A step that would leave the area is dropped whole: the bubble stays put for this call and
    // tries a new direction on the next.
    if (nexPos.x >= xmin && nexPos.x <= xmax && nexPos.y >= ymin && nexPos.y <= ymax)
        t.localPosition = nexPos;
    else
        ChangeDir();
}
