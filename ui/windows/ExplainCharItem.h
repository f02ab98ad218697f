#pragma once
// One character cell of the explanation window: the character and its syllable.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class ExplainCharItem : public engine::Component {
public:
    engine::Text* Char = nullptr;
    engine::Text* Pron = nullptr;

    void SetExplain(const std::string& character, const std::string& pron);
};
