/*
 * Keeps both forms of a text and writes the one for the current script into the bound label on
 * every Show, on enabling, and on each script change while enabled.
 */
#include "support/i18n/ScriptLabel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace MorvikGames::i18n {

ScriptLabel* ScriptLabel::AddTo(engine::Text* text) {
    if (!text) return nullptr;
    auto* label = text->gameObject()->AddComponent<ScriptLabel>();
    label->text_ = text;
    text->filterDisplay = false;
    // Taking over the text already there keeps a redraw before the first Show from blanking the
    // label.
    label->simplified_ = text->text;
    return label;
}

void ScriptLabel::Show(std::string simplified, std::string traditional) {
    simplified_ = std::move(simplified);
    traditional_ = std::move(traditional);
    Redraw();
}

void ScriptLabel::Redraw() {
    if (text_) text_->text = ChineseScript::Idiom(simplified_, traditional_);
}

void ScriptLabel::OnEnable() {
    // A switch while the label was hidden is caught up here.
    Redraw();
    scriptChanged_ = ChineseScript::OnChanged([this] { Redraw(); });
}

void ScriptLabel::OnDisable() {
    scriptChanged_.Reset();
}

}  // namespace MorvikGames::i18n
