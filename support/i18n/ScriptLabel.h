#pragma once
// A label that shows an idiom, or a character of one, in the player's script: the
// traditional form the idiom table gives when traditional characters are shown (the
// simplified text converted when there is none), and follows every switch between
// the scripts while its object is active, so a board or an open window redraws in
// place. Its label skips the display filter: the form given here is exact.
#include <string>

#include "engine/core/Component.h"
#include "support/i18n/ChineseScript.h"

namespace engine {
class Text;
}

namespace MorvikGames::i18n {

class ScriptLabel : public engine::Component {
public:
    // Puts a script label on `text`'s object, showing through `text`.
    static ScriptLabel* AddTo(engine::Text* text);

    void Show(std::string simplified, std::string traditional = {});
    void Clear() { Show({}); }
    // The text as given, in simplified characters.
    const std::string& simplified() const { return simplified_; }
    // Writes the label's text again in the current script.
    void Redraw();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Text* text_ = nullptr;
    std::string simplified_;
    std::string traditional_;
    ChineseScript::Subscription scriptChanged_;
};

}  // namespace MorvikGames::i18n
