#pragma once
// The level-end window: pays the level's coins and advances progress as it opens,
// lists the level's idioms (each opens its explanation), and leads to the next level
// or back home. It opens and closes without the framework's animation and drops its
// panel in by itself.
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/AnimationCurve.h"
#include "ui/WindowBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class BuyLivesBar;
class DailyChallenge;
class ExplainItem;

class GameEndWindow : public WindowBase {
public:
    static constexpr float kDropHeight = 1500;  // canvas units
    static constexpr float kDropTime = 0.8f;    // seconds
    static constexpr float kFanTime = 0.25f;    // seconds
    static constexpr int kEntries = 8;
    // In place of the coins on a daily board whose reward was taken already.
    static constexpr const char* kDailyTakenText = "已领取";

    engine::Button* Next = nullptr;
    engine::Button* Return = nullptr;
    engine::Text* GoldRewardText = nullptr;
    engine::Text* Level = nullptr;
    // How often the level showed a blank's pinyin; hidden when it never did.
    engine::Text* pinyinHintsText = nullptr;
    std::vector<ExplainItem*> explainItems;
    engine::GameObject* Content = nullptr;  // the panel that drops in
    engine::AnimationCurve curve;
    engine::Image* fan = nullptr;
    engine::GameObject* overEffect = nullptr;
    BuyLivesBar* buyLivesBar = nullptr;
    engine::GameObject* native = nullptr;
    int goldReward = 0;
    GameEndWindowData* gameEndWindowData = nullptr;
    float wait = 0.1f;

    void OnInit() override;
    void OnShow(UIEventData* data) override;
    void OnShow() override;
    void OnHide() override;

    void NextHandler();
    void ReturnHandler();
    void Close();

    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);

private:
    engine::Routine Entry();
    // The daily board's end: its title and streak, no next level.
    void ShowDailyBoard(const DailyChallenge* daily);
    bool dailyBoard_ = false;
    engine::Vector3 contentRest_{};
    bool restKnown_ = false;
};
