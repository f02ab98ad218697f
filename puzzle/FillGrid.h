#pragma once
// One tray tile: carries the correct character of one blank of the level. Tiles are
// created on demand and reused by every later level.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace MorvikGames::i18n {
class ScriptLabel;
}

class FillGrid : public engine::Component {
public:
    int id = 0;  // the id of the blank cell whose character it carries; 0 when free
    engine::Text* word = nullptr;
    engine::Button* fill = nullptr;
    bool isUsed = false;                                   // assigned to the current level
    MorvikGames::i18n::ScriptLabel* wordScript = nullptr;  // shows `word` in the player's script
    std::string wordChar;
    std::string wordCharTraditional;  // its traditional form in the idiom, or empty
    // Runs when the player taps the tile; fill play sets it.
    std::function<void(FillGrid&)> onTapped;

    // Builds a tile object (face, label, button) under `parent`.
    static FillGrid* Create(engine::GameObject* parent);

    // Assigns the tile to blank `id` with its character (and that character's
    // traditional form in the idiom, when known).
    void OnFill(int id, const std::string& text, const std::string& traditional = {});
    // The tile's click: hands the tile to fill play (onTapped).
    void OnFill();
    // Frees the tile and hides it.
    void Rest();

private:
    void WireClick();
    int clickListener_ = 0;
};
