#pragma once
// The coins counter: the coin total with digit grouping, refreshed on every change.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class BuyCoinsBar : public engine::Component {
public:
    engine::Text* numCoinsText = nullptr;
    engine::Button* buyButton = nullptr;  // does nothing

    void Start() override;
    void OnDestroy() override;

    // "1,234,567": grouped digits, no decimals.
    static std::string FormatCoins(long long coins);
    static BuyCoinsBar* Build(engine::GameObject* parent, engine::Vector2 pos);

private:
    int subscription_ = 0;
    bool subscribed_ = false;
};
