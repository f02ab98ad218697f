#pragma once
// The home screen: level line, title progress, the start button and the round
// buttons (titles, rankings, lucky wheel, settings), the promotion button.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
struct CongratulationsWindowData;

class MainScene : public engine::Component {
public:
    static constexpr const char* kNoLivesTip = "体力不足";
    static constexpr const char* kNoNetworkTip = "网络异常请稍后重试";

    // Set by the scene.
    engine::Button* start = nullptr;
    engine::Button* Upgrade = nullptr;  // promotion ready
    engine::Button* setting = nullptr;
    engine::Button* FameBtn = nullptr;
    engine::Button* RankBtn = nullptr;
    engine::Button* WheelBtn = nullptr;
    engine::Text* Level = nullptr;
    engine::Text* UpgradeProgress = nullptr;
    engine::GameObject* settingPopup = nullptr;
    std::unique_ptr<CongratulationsWindowData> congratulationsWindowData;

    MainScene();
    ~MainScene() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Re-enables the start button (back from the puzzle screen).
    void Show();
    // Refreshes the level line and the title progress.
    void UpdateShow();
    void OpenUpgrade();
    void OpenCongratulationsWindow();
    void OpenUpgradeHandler();
    void StartFillGameHandler();
    void RankBtnHandler();

private:
    int levelSubscription_ = 0;
};
