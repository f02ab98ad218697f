#pragma once
// Stand-ins for controllers that later parts of the game add: advertising, title
// promotions, the ad bubble, the withdrawal marquee and the native bridge. Each acts
// as its controller does when it has nothing to offer (no ad filled, no title rung
// reached) and counts its calls so flows can be checked. Replace each by including
// the real controller's header once it exists.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game_seams {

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

// The withdrawal marquee.
struct PaoMaDengManager {
    static inline bool showing = false;
    static void StartShowTips() { showing = true; }
    static void StopShowTips() { showing = false; }
};

// The native bridge's rating prompt.
struct GamePlugin {
    static inline int commentPromptCalls = 0;
    static void showCommentPrompt() { ++commentPromptCalls; }
};

}  // namespace game_seams
