#pragma once
// One character cell of the explanation window: the character and its syllable.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
namespace MorvikGames::i18n {
class ScriptLabel;
}

class ExplainCharItem : public engine::Component {
public:
    engine::Text* Char = nullptr;
    engine::Text* Pron = nullptr;
    MorvikGames::i18n::ScriptLabel* charScript = nullptr;  // shows `Char` in the player's script

    // `traditional`: the character's traditional form in the idiom, or empty.
    void SetExplain(const std::string& character, const std::string& pron,
                    const std::string& traditional = {});
};
