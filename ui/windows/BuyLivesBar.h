#pragma once
// The lives counter: lives and the time to the next life ("已满" when full). Its buy
// button opens the buy-lives window unless lives are full.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class BuyLivesBar : public engine::Component {
public:
    static constexpr const char* kFullTip = "体力已满";
    static constexpr const char* kFullText = "<size=70>已满</size>";

    engine::Text* numLivesText = nullptr;
    engine::Text* timeToNextLifeText = nullptr;
    engine::Image* live = nullptr;
    engine::Button* buyButton = nullptr;

    void Start() override;
    void OnDestroy() override;
    void BuyHandler();

    // "mm:ss" of the whole seconds left.
    static std::string FormatTime(double secondsLeft);
    // A counter (heart, number, countdown, plus button) under `parent`.
    static BuyLivesBar* Build(engine::GameObject* parent, engine::Vector2 pos);

private:
    int subscription_ = 0;
    bool subscribed_ = false;
};
