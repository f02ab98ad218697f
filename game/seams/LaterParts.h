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

// Title promotions. Before any rung is configured the player stays on rung 0 and no
// promotion is in reach.
struct UpgradeManager {
    static inline int initCalls = 0;
    static void Init() { ++initCalls; }
    // Levels left to the next promotion, or -1 when none is in reach.
    static int GetDiffer(int /*reallevelId*/) { return -1; }
    // The player's rung for `levelId` levels completed.
    static int GetCurLevelId(int /*levelId*/) { return 0; }
    // Sprite resource path of a character part ("character_head", "character_body",
    // "fame") at rung `rung`.
    static std::string GetUpgradeSprite(const std::string& part, int rung);
};

// The floating ad bubble.
struct ADBubbleManager {
    static inline int initCalls = 0;
    static inline int showBubbleCalls = 0;
    static void Init() { ++initCalls; }
    static void ShowBubble() { ++showBubbleCalls; }
};

}  // namespace game_seams
