/*
 * Draws numbers and UUIDs from one engine, holding the mutex while drawing because each draw
 * changes the engine's state.
 */
#include "tools/devserver/DevRandom.h"

namespace devserver {

int64_t DevRandom::Range(int64_t lo, int64_t hi) {
    // `hi` is excluded, so Range(0, 3) gives 0, 1 or 2; an empty range gives `lo`, since the
    // distribution needs ordered bounds.
    if (hi <= lo) return lo;
    std::lock_guard<std::mutex> lock(mu_);
    return std::uniform_int_distribution<int64_t>(lo, hi - 1)(engine_);
}

std::string DevRandom::Uuid() {
    unsigned char b[16];
    {
        std::lock_guard<std::mutex> lock(mu_);
        for (int i = 0; i < 16; i += 8) {
            const uint64_t v = engine_();
            for (int k = 0; k < 8; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
        }
    }
    // Only the high four bits change: 0xAB becomes 0x4B.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[b[i] >> 4]);
        out.push_back(hex[b[i] & 0xF]);
    }
    return out;
}

}  // namespace devserver
