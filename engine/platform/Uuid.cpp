#include "engine/platform/Uuid.h"

#include <openssl/rand.h>

#include <cstdint>
#include <random>
#include <stdexcept>

namespace engine {

std::string Uuid::NewGuid() {
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) {
        // The OS source failing is practically impossible; random_device is the same
        // source through another door, so still not predictable.
        std::random_device device;
        for (auto& byte : b) byte = static_cast<unsigned char>(device());
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

}  // namespace engine
