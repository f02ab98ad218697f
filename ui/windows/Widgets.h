#pragma once
// Small builders for the scene and window layouts: each makes one named object under
// a parent at a position (canvas units, relative to the parent's pivot, y up) and
// size, with its drawing component. Sprites are resource paths ("Art/Button_Red"); an
// empty path draws flat colour. Art with a nine-slice border is drawn sliced; other
// art keeps its proportions, centred in the box.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Toggle;
}  // namespace engine

namespace widgets {

// The game's palette.
struct Palette {
    static constexpr engine::Color Ink = engine::Color::FromRgb(0x3A2410);
    static constexpr engine::Color Red = engine::Color::FromRgb(0xB8321F);
    static constexpr engine::Color Gold = engine::Color::FromRgb(0xF2C14E);
    static constexpr engine::Color Cream = engine::Color::FromRgb(0xFFF4D6);
    static constexpr engine::Color Parchment = engine::Color::FromRgb(0xF5E3B5);
    static constexpr engine::Color Dim{0, 0, 0, 0.6f};
};

engine::GameObject* Node(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                         engine::Vector2 size);
engine::Image* Image(engine::GameObject* parent, std::string name, std::string_view sprite,
                     engine::Vector2 pos, engine::Vector2 size,
                     engine::Color tint = engine::Color::White());
engine::Text* Label(engine::GameObject* parent, std::string name, std::string text,
                    engine::Vector2 pos, engine::Vector2 size, float fontSize,
                    engine::Color color = Palette::Ink,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A button on a sprite with an optional centred caption (child "Text").
engine::Button* Button(engine::GameObject* parent, std::string name, std::string_view sprite,
                       engine::Vector2 pos, engine::Vector2 size, std::string caption = {},
                       float fontSize = 56, engine::Color captionColor = Palette::Cream);
// A check box: the box sprite with a check-mark child shown while on.
engine::Toggle* Checkbox(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                         float size);
// A horizontal bar: returns the fill object, whose x scale (0..1) is the value; its
// pivot is its left edge.
engine::GameObject* Bar(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                        engine::Vector2 size);

// The game's logo ("Art/Logo") `width` wide at its drawn proportions, with the title
// characters "成语填字" set on its four tiles (children "Char_0".."Char_3").
engine::Image* Logo(engine::GameObject* parent, std::string name, engine::Vector2 pos, float width);

// The frame every popup window shares: a root covering the screen with a group
// opacity, a dimmed backdrop that takes presses, and the content panel (the part that
// scales) with the parchment panel and the title banner.
struct WindowFrame {
    engine::GameObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* content = nullptr;
    engine::Text* title = nullptr;
};
WindowFrame MakeWindowFrame(engine::GameObject* parent, std::string name, engine::Vector2 panelSize,
                            std::string title);

// The shell of a counter in the top bars (coins, lives): the dark backing, its icon
// on the left and the round "+" buy button overhanging the right end (a full 120
// touch target). The caller adds its texts.
struct CounterBar {
    engine::GameObject* back = nullptr;
    engine::Image* icon = nullptr;
    engine::Button* buyButton = nullptr;
};
CounterBar MakeCounterBar(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                          std::string iconName, std::string iconSprite);

// The player's character: the body with the head above it, each image under its own
// anchor node (the title rungs place their pictures around the anchor), the whole
// figure scaled by `scale`. The images start with the first rung's pictures.
struct Character {
    engine::GameObject* root = nullptr;
    engine::Image* head = nullptr;
    engine::Image* body = nullptr;
};
Character MakeCharacter(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                        float scale = 1);

// A title plate: the gold banner with the title in bold cream characters.
engine::Text* TitlePlate(engine::GameObject* parent, std::string name, engine::Vector2 pos);

}  // namespace widgets
