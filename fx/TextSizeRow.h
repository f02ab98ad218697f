#pragma once
// The settings popup's text-size row: a caption and one button per size (standard,
// large, extra large), each caption drawn at its own size so the player sees what
// they pick. The stored size's button is lit (red face, bold caption); pressing a
// button stores that size, and windows follow it (ScaledText).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "support/TextSize.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

class TextSizeRow : public engine::Component {
public:
    struct Option {
        engine::Button* button = nullptr;
        engine::Image* face = nullptr;
        engine::Text* caption = nullptr;
    };
    std::array<Option, TextSize::kSizes.size()> options;  // in the order of kSizes

    // Builds the row under `panel`, centred at height `y` (canvas units); the row is
    // kHeight tall.
    static TextSizeRow* Build(engine::World& world, engine::GameObject* panel, float y);
    static constexpr float kHeight = 300;

    void Start() override;
    // Stores `size` and lights its button.
    void Choose(TextSize::Size size);
    // Lights the button of the stored size.
    void ShowStored();
};
