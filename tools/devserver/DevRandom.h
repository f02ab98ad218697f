#pragma once
// The services' one random source, shared across request threads. Seeded from the
// system by default, from a fixed seed in tests.
#include <cstdint>
#include <mutex>
#include <random>
#include <string>

namespace devserver {

class DevRandom {
public:
    explicit DevRandom(uint64_t seed) : engine_(seed) {}
    static uint64_t SystemSeed() {
        return (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    }

    // Uniform in [lo, hi).
    int64_t Range(int64_t lo, int64_t hi);
    // A version-4 UUID in its 36-character lower-case text form.
    std::string Uuid();

private:
    std::mutex mu_;
    std::mt19937_64 engine_;
};

}  // namespace devserver
