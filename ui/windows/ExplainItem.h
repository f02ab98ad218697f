#pragma once
// One idiom entry of the level-end window; pressing it opens the explanation window.
#include <string>

#include "engine/core/Component.h"
#include "ui/UIEventData.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace MorvikGames::i18n {
class ScriptLabel;
}

class ExplainItem : public engine::Component {
public:
    int idiomId = 0;
    engine::Text* Word = nullptr;
    MorvikGames::i18n::ScriptLabel* wordScript = nullptr;  // shows `Word` in the player's script
    engine::Button* ExplainItemClick = nullptr;
    // Handed to the explanation window; reused for every idiom shown here.
    ExplainWindowData explainWindowData{0};

    void Start() override;
    // `traditional`: the idiom's traditional form from the table, or empty.
    void Show(int idiomId, const std::string& word, const std::string& traditional = {});
    void ExplainItemHandler();
};
