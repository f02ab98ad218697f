#pragma once
// Buy a hint prop: for a reward video or for coins.
#include "engine/core/World.h"
#include "ui/WindowBase.h"

namespace engine {
class Button;
}
class BuyBoosterButton;

class BuyPropsWindow : public WindowBase {
public:
    static constexpr const char* kNoCoinsTip = "元宝不足";
    static constexpr const char* kVideoPosition = "BuyPopButton";

    engine::Button* closeBtn = nullptr;
    engine::Button* adBuyBtn = nullptr;
    engine::Button* coinBuyBtn = nullptr;
    engine::Ref<BuyBoosterButton> buyButton;  // the scene's hint button

    void OnInit() override;
    void AdBuyHandler();
    void CoinBuyHandler();

    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);

private:
    void AddProp();
};
