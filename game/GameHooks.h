#pragma once
// Calls the game controller and its screens make into features built above the game
// (title promotions, the ad bubble). The scene assembly fills them when it builds the
// features; a hook left empty is skipped, so the game plays on without them.
#include <functional>

struct GameHooks {
    // UpgradeManager.Init(): the title ladder, at start after the design tables.
    std::function<void()> initTitles;
    // ADBubbleManager.Init(): the ad bubble, at start after the titles.
    std::function<void()> initAdBubble;
    // ADBubbleManager.ShowBubble(): a level starts right after the previous one was
    // completed.
    std::function<void()> showAdBubble;
    // UpgradeManager.GetDiffer(reallevelId): levels left to the next title, or -1 when
    // there is none (an empty hook also answers -1).
    std::function<int(int reallevelId)> levelsToNextTitle;
};
