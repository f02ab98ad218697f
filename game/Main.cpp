/*
 * Runs the main scene's progress. Awake fills in absent settings, reads the level and links the
 * lives and coins systems; Start then initialises the other controllers. A completed level goes
 * through PayLevel, which pays coins and calls NextLevel; that stores the new level, notifies the
 * level subscribers and asks the title checks. The promotions themselves run only when Upgrade is
 * called.
 */
#include "game/Main.h"

#include "ad/AdManager.h"
#include "config/GameConfigHelper.h"
#include "config/GameConfigManager.h"
#include "config/IdiomConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/CoinsSystem.h"
#include "game/LivesSystem.h"
#include "tracking/GamePlugin.h"
#include "config/GameplayConstants.h"
#include "puzzle/TemplateManager.h"
#include "ui/UIManager.h"

using engine::Settings;

void Main::WriteDefaults() {
    auto ensure = [](const std::string& key, int value) {
        // Tests for the key, not the value, so a stored 0, such as no lives left or sound switched
        // off, is kept.
        if (!Settings::HasKey(key)) Settings::SetInt(key, value);
    };
    ensure(LivesSystem::LivesKey, GameplayConstants::MaxLives);
    ensure(CoinsSystem::CoinsKey, GameplayConstants::initialCoins);
    ensure("sound_enabled", 1);
    ensure("music_enabled", 1);
    ensure(LevelIdKey, 0);
    ensure(GameplayConstants::TipsKey, GameplayConstants::PropsInit);
}

void Main::Awake() {
    instance = this;
    // Must come before the progress is read, and before any lives are read, since an absent lives
    // key reads as 0.
    WriteDefaults();
    levelId = Settings::GetInt(LevelIdKey, 0);
    if (levelId < 0) {
        engine::Log::Error("Stored level " + std::to_string(levelId) +
                           " is negative; playing level 1");
        levelId = 0;
    }
    reallevelId = levelId + 1;
    checkUpgrades.clear();
    upgrades.clear();

    livesSystem = GetComponent<LivesSystem>();
    if (!livesSystem) livesSystem = gameObject()->AddComponent<LivesSystem>();
    coinsSystem = GetComponent<CoinsSystem>();
    if (!coinsSystem) coinsSystem = gameObject()->AddComponent<CoinsSystem>();
    livesSystem->coinsSystem = coinsSystem;
}

void Main::Start() {
    // Order matters: configuration before the windows and tables that read it, titles
    // after the tables they are built from.
    if (auto* ads = MorvikGames::ad::AdManager::Instance()) ads->PreProcess();
    if (auto* config = MorvikGames::Config::GameConfigManager::Instance()) config->Init();
    if (auto* ui = UIManager::Instance()) ui->Init();
    if (auto* tables = MorvikGames::Config::TemplateManager::Instance()) tables->Init();
    if (hooks.initTitles) hooks.initTitles();
    if (hooks.initAdBubble) hooks.initAdBubble();
}

void Main::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool Main::LevelLives() {
    return livesSystem && livesSystem->GetCanLevelLives(levelId);
}

// levelId counts the completed levels and is also the id of the level being played: at levelId 4
// the player sees level 5, whose payment flag is "num_level_4". GetCanLevelLives sets that flag to
// 0 on entry.
void Main::NextLevel() {
    // A level entered without paying its life does not count as progress.
    if (Settings::GetInt(LivesSystem::LevelKey(levelId), 1) != 0) return;
    levelId += 1;
    reallevelId += 1;
    GameplayConstants::nextLevel = true;
    Settings::SetInt(LevelIdKey, levelId);
    // The counters and the store are already updated here because subscribers read them, as
    // MainScene::UpdateShow does with reallevelId.
    updateLevel.Invoke();
    CheckUpgrade();
}

int Main::PayLevel(int idioms) {
    // Six idioms pay 4 * 6 = 24 coins.
    const int coins = kCoinsPerIdiom * idioms;
    if (coinsSystem) coinsSystem->BuyCoins(coins);
    NextLevel();
    return coins;
}

void Main::CheckUpgrade() {
    bool any = false;
    // The copy lets a check register further checks while the loop runs. Every check is asked,
    // even after one has said yes, but the window opens only once.
    auto snapshot = checkUpgrades;
    for (auto& c : snapshot)
        if (c.fn && c.fn(levelId)) any = true;
    if (any)
        if (auto* ui = UIManager::Instance()) ui->ShowWindow(WindowType::UpgradeWindow, nullptr);
}

void Main::Upgrade() {
    auto snapshot = upgrades;
    for (auto& u : snapshot)
        if (u.fn) u.fn(levelId);
}

int Main::Subscribe(std::function<void()> action) {
    return updateLevel.AddListener(std::move(action));
}

void Main::Unsubscribe(int id) {
    updateLevel.RemoveListener(id);
}

void Main::SubscribeCheckUpgrade(const void* owner, std::function<bool(int)> check) {
    // The owner pointer is only compared, as an identity; the first registration stays in force
    // until Awake clears the list.
    for (auto& c : checkUpgrades)
        if (c.owner == owner) return;
    checkUpgrades.push_back({owner, std::move(check)});
}

void Main::SubscribeUpgrade(const void* owner, std::function<void(int)> upgrade) {
    for (auto& u : upgrades)
        if (u.owner == owner) return;
    upgrades.push_back({owner, std::move(upgrade)});
}

void Main::CommentPrompt() {
    auto config =
        MorvikGames::Config::GameConfigHelper::GetConfig<MorvikGames::Config::IdiomConfig>();
    const int threshold = config ? config->CommentPrompt : 0;
    // A missing config or a threshold of 0 or less turns the prompt off. The key is written before
    // the prompt is shown, so it is asked for at most once across runs.
    if (threshold <= 0 || levelId < threshold || Settings::HasKey(CommentPromptKey)) return;
    Settings::SetInt(CommentPromptKey, 1);
    GamePlugin::showCommentPrompt();
}
