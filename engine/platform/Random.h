#pragma once
// One uniform random source for the game. Deterministic for a given seed on every
// platform and standard library: the engine is a 64-bit Mersenne Twister (fully
// specified by the C++ standard) and the range mappings below are our own, so a
// seeded run (tests, the level generator) repeats exactly.
//
// Integer ranges include `min` and exclude `max`; float ranges include both ends.
// Not thread-safe: the static source belongs to the main thread. Tools and worker
// code that need their own stream make a RandomGenerator.
#include <cstdint>
#include <random>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max]; returns min when max <= min.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();
    // 64 raw bits.
    std::uint64_t Next() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

class Random {
public:
    // Fixes the sequence; until called the source is seeded from the OS.
    static void Seed(std::uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    static RandomGenerator& Source();
};

}  // namespace engine
