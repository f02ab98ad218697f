#pragma once
// Random (version 4) UUIDs from the operating system's secure random source, never
// from the seedable game random source: ids must differ between runs and devices
// even when the game is seeded.
#include <string>

namespace engine {

class Uuid {
public:
    // Lower-case "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", y one of 8, 9, a, b.
    static std::string NewGuid();
};

}  // namespace engine
