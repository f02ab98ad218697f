#pragma once
// Frame time of the current world. Scaled values follow timeScale; unscaled and
// real-time values do not. All in seconds.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;                 // scaled seconds since the world started
    double unscaledTime = 0;
    double realtimeSinceStartup = 0; // sum of real frame deltas (the injected clock)
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    long long frameCount = 0;
    long long fixedStepCount = 0;
};

// Static accessors over World::Current()'s time, for game code.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static long long frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    // Wall-clock milliseconds since the Unix epoch (system clock): for stamps that must
    // survive a restart, unlike the world's frame times above.
    static std::int64_t UnixTimeMillis();
};

}  // namespace engine
