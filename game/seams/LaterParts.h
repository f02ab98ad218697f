#pragma once
// Stand-ins for controllers that later parts of the game add: advertising, title
// promotions, the ad bubble and the withdrawal marquee. Each acts
// as its controller does when it has nothing to offer (no ad filled, no title rung
// reached) and counts its calls so flows can be checked. Replace each by including
// the real controller's header once it exists.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game_seams {

// Advertising front (ad manager).
struct AdManager {
    static inline int preProcessCalls = 0;
    static inline int showNativeCalls = 0;
    static inline int hideNativeCalls = 0;
    static void PreProcess() { ++preProcessCalls; }
    static void showNative(engine::GameObject* /*area*/, float /*x*/, float /*y*/,
                           const std::string& /*position*/,
                           const std::function<void()>& /*onShown*/) {
        ++showNativeCalls;
    }
    static void hideNative() { ++hideNativeCalls; }
};

// Rewarded videos of the gameplay ad rules. With no ad chain there is never a video:
// the player is told so and the reward action is not run.
struct PuzzleADManager {
    static constexpr const char* kNotReadyTip = "视频还没准备好，请稍后再试";
    static inline int showRewardVideoCalls = 0;
    static inline std::string lastPosition;
    static void ShowRewardVideo(const std::string& position, const std::function<void()>& onReward);
};

// Level-end ad counting of the gameplay ad rules.
struct AdRules {
    static inline int cpadCount = 0;
    static void CPADCount() { ++cpadCount; }
};

// The withdrawal marquee.
struct PaoMaDengManager {
    static inline bool showing = false;
    static void StartShowTips() { showing = true; }
    static void StopShowTips() { showing = false; }
};

}  // namespace game_seams
