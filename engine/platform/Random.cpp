#include "engine/platform/Random.h"

#include <limits>

namespace engine {

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling: drop the top partial block so every value is equally likely.
    std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                          std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t x = engine_();
    while (x >= limit) x = engine_();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float RandomGenerator::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0.
    constexpr std::uint64_t kMax = (1u << 24) - 1;
    return static_cast<float>(static_cast<double>(engine_() >> 40) / static_cast<double>(kMax));
}

float RandomGenerator::Range(float min, float max) {
    if (!(max > min)) return min;
    float v = min + (max - min) * Value();
    return v > max ? max : v;  // rounding must not step past the upper end
}

RandomGenerator& Random::Source() {
    static RandomGenerator source(std::random_device{}() |
                                  (static_cast<std::uint64_t>(std::random_device{}()) << 32));
    return source;
}

void Random::Seed(std::uint64_t seed) {
    Source().Seed(seed);
}
int Random::Range(int min, int max) {
    return Source().Range(min, max);
}
float Random::Range(float min, float max) {
    return Source().Range(min, max);
}
float Random::Value() {
    return Source().Value();
}

}  // namespace engine
