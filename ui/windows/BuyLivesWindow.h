#pragma once
// Buy lives: the lives owned, the time to the next one, and a reward video that
// refills every life.
#include <string>

#include "engine/core/World.h"
#include "ui/WindowBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BuyLivesWindow : public WindowBase {
public:
    static constexpr const char* kFullTip = "体力已满";
    static constexpr const char* kFullText = "<size=50>体力已满</size>";
    static constexpr const char* kVideoPosition = "BuyLive";

    engine::Button* closeBtn = nullptr;
    engine::Button* ADRecover = nullptr;
    engine::Text* Lives = nullptr;
    engine::Text* Recoverprogress = nullptr;

    void OnInit() override;
    void OnShow() override;
    void OnShow(UIEventData* data) override;
    void OnDestroy() override;
    void ADRecoverHandler();

    // "还需要<color=#DA2A01>mm分ss</color>秒自动增加一点体力".
    static std::string ProgressText(double secondsLeft);
    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);

private:
    void ShowLives();
    int subscription_ = 0;
    bool subscribed_ = false;
};
