#pragma once
// One row of the idiom notebook: the idiom, its pinyin, the level it was solved in;
// tapping the row opens the idiom's explanation.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace MorvikGames::i18n {
class ScriptLabel;
}

class NotebookItem : public engine::Component {
public:
    static constexpr float kHeight = 150;

    engine::Button* button = nullptr;
    engine::Text* word = nullptr;
    MorvikGames::i18n::ScriptLabel* wordScript = nullptr;  // shows `word` in the player's script
    engine::Text* pron = nullptr;
    engine::Text* level = nullptr;
    int idiomId = -1;
    // Runs with the row's idiom id when the row is tapped (the window sets it).
    std::function<void(int idiomId)> opened;

    // `traditional`: the idiom's traditional form, or empty (shown converted).
    void Show(int id, std::string_view idiom, std::string_view traditional,
              std::string_view pinyin, int levelShown);

    // "第 12 关": where the idiom was first solved.
    static std::string LevelText(int levelShown);
    // A row object (kHeight high) carrying a NotebookItem.
    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);
};
