#pragma once
// The hint button: shows the hint props owned ("提示x1"); pressed, it places the
// current blank's tile, or opens the buy-props window when none is left.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class BuyBoosterButton : public engine::Component {
public:
    engine::Button* Pressed = nullptr;
    engine::Text* amountText = nullptr;

    // The stored hint-prop count.
    static int Amount();
    static void StoreAmount(int amount);

    void Start() override;
    void OnEnable() override;
    void PressedHandler();
    void UpdateAmount(int amount);

    static BuyBoosterButton* Build(engine::GameObject* parent, engine::Vector2 pos);

private:
    bool wired_ = false;
};
