#pragma once
// Helpers of the tests that play the real game session and look at its screens.
#include <cstdint>
#include <set>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "ui/windows/DesktopAdOverlay.h"

namespace screen_test {

// Distinct colours in an RGBA picture (sampled).
inline size_t Colours(const std::vector<uint8_t>& rgba) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 7)
        seen.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    return seen.size();
}

// The desktop network's overlay of the main scene, or null.
inline DesktopAdOverlay* AdOverlay(app::GameSession& session) {
    return session.world().FindObjectOfType<DesktopAdOverlay>();
}
inline bool AdOpen(app::GameSession& session) {
    DesktopAdOverlay* ads = AdOverlay(session);
    return ads && ads->IsFullScreenOpen();
}
// A full-screen ad is up and its close button shows.
inline bool AdClosable(app::GameSession& session) {
    DesktopAdOverlay* ads = AdOverlay(session);
    return ads && ads->IsFullScreenOpen() && ads->closeButton->gameObject()->activeInHierarchy();
}

}  // namespace screen_test
