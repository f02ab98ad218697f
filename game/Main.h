#pragma once
// The game controller of the main scene: owns the stored progress (levels completed,
// the level played next), the lives and coins systems, starts the other controllers
// in their fixed order, advances progress when a level is completed and fans level
// changes and title checks out to subscribers. Main thread.
//
// Progress: levelId = levels completed (stored under "num_Level_Id"); reallevelId =
// levelId + 1, the level played and shown.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Callbacks.h"
#include "game/GameHooks.h"

class CoinsSystem;
class LivesSystem;

class Main : public engine::Component {
public:
    static constexpr const char* LevelIdKey = "num_Level_Id";
    static constexpr const char* CommentPromptKey = "First_CommentPrompt";

    // The single instance: set at creation, cleared when destroyed.
    static inline Main* instance = nullptr;

    // Components on this object (added at creation when the scene did not add them).
    LivesSystem* livesSystem = nullptr;
    CoinsSystem* coinsSystem = nullptr;
    int levelId = 0;
    int reallevelId = 1;
    int wheelCount = 0;
    // Run after each level advance, in subscription order.
    engine::Callbacks<> updateLevel;
    // The features above the game, filled by the scene assembly.
    GameHooks hooks;

    // Creation: records the instance, writes the absent defaults, reads the progress.
    void Awake() override;
    // Starts the other controllers (see Main.cpp for the order).
    void Start() override;
    void OnDestroy() override;

    // True when the player may enter level reallevelId, paying its life if not yet paid.
    bool LevelLives();
    // Advances progress after a completed level, unless the level was entered unpaid.
    void NextLevel();
    // Settles a completed level of `idioms` idioms: pays its coins (kCoinsPerIdiom
    // each) and advances progress. Returns the coins paid.
    int PayLevel(int idioms);
    static constexpr int kCoinsPerIdiom = 4;
    // Asks every title check with levelId; opens the promotion window if any says yes.
    void CheckUpgrade();
    // Runs every promotion with levelId.
    void Upgrade();
    // Adds a level-change subscriber; returns an id for Unsubscribe.
    int Subscribe(std::function<void()> action);
    void Unsubscribe(int id);
    // Adds a title check / promotion for `owner` (one each per owner: a second call
    // for the same owner is ignored).
    void SubscribeCheckUpgrade(const void* owner, std::function<bool(int)> check);
    void SubscribeUpgrade(const void* owner, std::function<void(int)> upgrade);
    // The one-time rating prompt (no flow of the game calls it).
    void CommentPrompt();

    size_t checkUpgradeCount() const { return checkUpgrades.size(); }
    size_t upgradeCount() const { return upgrades.size(); }

    // Writes each progress default that is absent from the settings store.
    static void WriteDefaults();

private:
    template <class F>
    struct Owned {
        const void* owner;
        F fn;
    };
    std::vector<Owned<std::function<bool(int)>>> checkUpgrades;
    std::vector<Owned<std::function<void(int)>>> upgrades;
};
