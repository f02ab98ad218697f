#pragma once
// A scene label translated by Lang at creation; a `langConfigs` entry for the current
// language sets its font size and height (0 keeps them). The engine draws every
// language in its one CJK face, so there is no font to switch.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace MorvikGames::i18n {

struct LangTextConfig {
    std::string langName;
    bool bestFit = false;  // the engine's labels wrap; kept for the scene data
    float fontSize = 0;
    float height = 0;
};

class LangText : public engine::Component {
public:
    std::string text;  // the key; the label's text when empty
    std::vector<LangTextConfig> langConfigs;

    void Awake() override;
};

}  // namespace MorvikGames::i18n
