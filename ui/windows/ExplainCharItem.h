#pragma once
// One character cell of the explanation window: the character and its syllable.
// Tapping the cell writes the character's stroke order in it.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace MorvikGames::i18n {
class ScriptLabel;
}
class StrokeOrderView;

class ExplainCharItem : public engine::Component {
public:
    // Shown when a tapped character has no stroke order in the table.
    static constexpr const char* kNoStrokesTip = "这个字暂无笔顺";

    engine::Text* Char = nullptr;
    engine::Text* Pron = nullptr;
    MorvikGames::i18n::ScriptLabel* charScript = nullptr;  // shows `Char` in the player's script
    engine::Button* CharClick = nullptr;
    StrokeOrderView* Strokes = nullptr;

    void Start() override;
    // `traditional`: the character's traditional form in the idiom, or empty. A new
    // character stops the writing of the one before.
    void SetExplain(const std::string& character, const std::string& pron,
                    const std::string& traditional = {});
    // Writes the character shown, in its script, stroke by stroke (from the start when
    // tapped again).
    void ShowStrokeOrder();
    void StopStrokeOrder();
};
