#pragma once
// One idiom entry of the level-end window; pressing it opens the explanation window.
#include <string>

#include "engine/core/Component.h"
#include "ui/UIEventData.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ExplainItem : public engine::Component {
public:
    int idiomId = 0;
    engine::Text* Word = nullptr;
    engine::Button* ExplainItemClick = nullptr;
    // Handed to the explanation window; reused for every idiom shown here.
    ExplainWindowData explainWindowData{0};

    void Start() override;
    void Show(int idiomId, const std::string& word);
    void ExplainItemHandler();
};
