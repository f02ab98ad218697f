/*
 * Gives static access to the current world's frame time, with Now() picking the TimeState to use;
 * UnixTimeMillis reads the system clock instead.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/World.h"

namespace engine {

namespace {
TimeState& Now() {
    // Stands in when there is no current world, so the accessors need no null check.
    static TimeState empty;
    World* w = World::Current();
    return w ? w->time() : empty;
}
}  // namespace

float Time::deltaTime() { return Now().deltaTime; }
float Time::unscaledDeltaTime() { return Now().unscaledDeltaTime; }
double Time::time() { return Now().time; }
double Time::unscaledTime() { return Now().unscaledTime; }
double Time::realtimeSinceStartup() { return Now().realtimeSinceStartup; }
long long Time::frameCount() { return Now().frameCount; }
float Time::timeScale() { return Now().timeScale; }
// Negative scales are stored as 0, which keeps scaled time from running backwards.
void Time::SetTimeScale(float scale) { Now().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return Now().fixedDeltaTime; }

std::int64_t Time::UnixTimeMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
