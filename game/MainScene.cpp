/*
 * Drives the home screen: it shows the current level and the distance to the next title, and turns
 * button presses into windows or a level start. Main's level subscription calls UpdateShow after
 * each advance, while Update polls the feature switches. OpenUpgrade swaps the progress label for
 * the promotion button. Pressing that opens the congratulations window, whose data carries the
 * callback that runs the promotions.
 */
#include "game/MainScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Main.h"
#include "game/SceneManager.h"
#include "config/GameplayConstants.h"
#include "ui/TipsManager.h"
#include "ui/UIEventData.h"
#include "ui/UIManager.h"

namespace {

void Tip(const char* text) {
    if (auto* tips = TipsManager::Instance()) tips->ShowTips(text);
}

void SetShown(engine::Component* c, bool shown) {
    // Acts only on a real change, because Update calls this every frame. A null component is
    // ignored.
    if (c && c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
}

}  // namespace

MainScene::MainScene() = default;
MainScene::~MainScene() = default;

void MainScene::Start() {
    if (Main::instance) levelSubscription_ = Main::instance->Subscribe([this] { UpdateShow(); });
    if (start) start->onClick.AddListener([this] { StartFillGameHandler(); });
    if (Upgrade) Upgrade->onClick.AddListener([this] { OpenCongratulationsWindow(); });
    if (setting)
        setting->onClick.AddListener([this] {
            if (settingPopup) settingPopup->SetActive(!settingPopup->activeSelf());
        });
    if (RankBtn) RankBtn->onClick.AddListener([this] { RankBtnHandler(); });
    if (FameBtn)
        FameBtn->onClick.AddListener(
            [] { UIManager::Instance()->ShowWindow(WindowType::FameWindow, nullptr); });
    // ShowWindow receives a bare pointer to this data, so the scene owns it and keeps it for its
    // own lifetime.
    congratulationsWindowData =
        std::make_unique<CongratulationsWindowData>([this] { OpenUpgradeHandler(); });
    UpdateShow();
}

void MainScene::OnDestroy() {
    // The subscribed lambda holds this, so it must be removed before the scene object goes away.
    // An id of 0 means nothing was subscribed.
    if (Main::instance && levelSubscription_) Main::instance->Unsubscribe(levelSubscription_);
}

void MainScene::Update() {
    SetShown(WheelBtn, GameplayConstants::isOpenWheel);
    SetShown(RankBtn, GameplayConstants::isOpenRank);
}

void MainScene::Show() {
    if (start) start->SetInteractable(true);
}

void MainScene::UpdateShow() {
    const int real = Main::instance ? Main::instance->reallevelId : 1;
    if (Level) Level->text = "第 " + std::to_string(real) + " 关";
    // A missing hook and a hook answering -1 are treated alike: no title distance to show, so the
    // label is hidden.
    const int d = Main::instance && Main::instance->hooks.levelsToNextTitle
                      ? Main::instance->hooks.levelsToNextTitle(real)
                      : -1;
    if (!UpgradeProgress) return;
    if (d != -1) {
        UpgradeProgress->text =
            "还差<color=#9CFF27>" + std::to_string(d) + "</color>关可以升官加爵";
    } else {
        SetShown(UpgradeProgress, false);
    }
}

void MainScene::StartFillGameHandler() {
    // LevelLives is more than a test: it takes a life if the level is still unpaid. A refusal
    // leaves the button usable for another try.
    if (!Main::instance || !Main::instance->LevelLives()) {
        Tip(kNoLivesTip);
        return;
    }
    // Blocks a second press while the level opens; Show makes the button usable again.
    if (start) start->SetInteractable(false);
    SceneManager::Instance()->OpenFillGameScene();
}

void MainScene::RankBtnHandler() {
    // A PlayId of -1 gives the no-network tip in place of the ranking window.
    if (GameplayConstants::PlayId == -1) {
        Tip(kNoNetworkTip);
        return;
    }
    UIManager::Instance()->ShowWindow(WindowType::RankWindow, nullptr);
}

void MainScene::OpenUpgrade() {
    SetShown(Upgrade, true);
    SetShown(UpgradeProgress, false);
}

void MainScene::OpenCongratulationsWindow() {
    UIManager::Instance()->ShowWindow(WindowType::CongratulationsWindow,
                                      congratulationsWindowData.get());
    // Undoes the swap made by OpenUpgrade as soon as the window is requested, whether or not the
    // promotion callback ever runs.
    SetShown(UpgradeProgress, true);
    SetShown(Upgrade, false);
}

void MainScene::OpenUpgradeHandler() {
    if (Main::instance) Main::instance->Upgrade();
}
