#pragma once
// The explanation of one idiom: each character over its syllable, then the meaning
// and the source, and below them, in smaller text, the English gloss where the
// meaning is written in Chinese (a help for learners). Tapping a character writes its
// stroke order in its cell; closing the window stops it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "puzzle/TempIdiom.h"
#include "ui/WindowBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ExplainCharItem;

class ExplainWindow : public WindowBase {
public:
    static constexpr int kCharCells = 4;

    engine::Button* closeBtn = nullptr;
    std::vector<ExplainCharItem*> charsText;  // one cell per idiom character
    engine::Text* Explain = nullptr;
    engine::Text* Gloss = nullptr;  // the English gloss; empty when `Explain` shows it
    ExplainWindowData* explainWindowData = nullptr;  // the record of the last opening
    TempIdiom tempIdiom;
    std::vector<std::string> chars;
    std::vector<std::string> prons;

    void OnInit() override;
    void OnShow(UIEventData* data) override;
    void LateUpdate() override;
    void OnHide() override;

    // "成语解释：{expl} \n 成语出处：{source}"; the source line is left out when the
    // idiom has no source (empty or blank), so the explanation gets the room.
    static std::string ExplainText(const TempIdiom& idiom);
    // The window's template (registered as "Prefabs/UI/Window/ExplainWindow").
    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);

private:
    // Sizes the explanation and gloss for the player's text size, growing the panel
    // when they need more room than the standard layout gives.
    void LayOutTexts();

    struct TopNode {
        engine::Ref<engine::GameObject> object;
        engine::Vector2 position;  // at the standard panel height
    };
    std::vector<TopNode> topNodes_;
    engine::GameObject* panel_ = nullptr;
    float laidOutScale_ = 0;
};
