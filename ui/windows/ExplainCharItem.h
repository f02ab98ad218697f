#pragma once
// One character cell of the explanation window: the character and its syllable.
// Tapping the cell writes the character's stroke order in it.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class StrokeOrderView;

class ExplainCharItem : public engine::Component {
public:
    // Shown when a tapped character has no stroke order in the table.
    static constexpr const char* kNoStrokesTip = "这个字暂无笔顺";

    engine::Text* Char = nullptr;
    engine::Text* Pron = nullptr;
    engine::Button* CharClick = nullptr;
    StrokeOrderView* Strokes = nullptr;

    void Start() override;
    // A new character stops the writing of the one before.
    void SetExplain(const std::string& character, const std::string& pron);
    // Writes the character stroke by stroke (from the start when tapped again).
    void ShowStrokeOrder();
    void StopStrokeOrder();
};
