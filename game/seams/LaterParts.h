#pragma once
// Stand-in for the withdrawal marquee until red envelopes are built: it only records
// whether it would be showing. Replace it by including the real controller's header
// once it exists.

namespace game_seams {

// The withdrawal marquee.
struct PaoMaDengManager {
    static inline bool showing = false;
    static void StartShowTips() { showing = true; }
    static void StopShowTips() { showing = false; }
};

}  // namespace game_seams
