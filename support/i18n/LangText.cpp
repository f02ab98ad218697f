/*
 * Translates the object's label in Awake and applies the sizes for the current language; a later
 * SetLanguage does not reach labels already set.
 */
#include "support/i18n/LangText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "support/i18n/Lang.h"

namespace MorvikGames::i18n {

void LangText::Awake() {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) return;
    const Lang& lang = Lang::Instance();
    label->SetText(lang.translate(text.empty() ? label->text : text));
    for (const auto& config : langConfigs) {
        if (config.langName != lang.language()) continue;
        if (config.fontSize != 0) label->fontSize = config.fontSize;
        if (config.height != 0) transform().sizeDelta.y = config.height;
        // The first matching entry wins; a second one for the same language is ignored.
        break;
    }
}

}  // namespace MorvikGames::i18n
