/*
 * Rebuilds the label's text from the localization table in OnEnable, so a changed textID or XXX
 * shows at the next enable.
 */
#include "support/i18n/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "support/i18n/LanguageLocalizationManager.h"

namespace morvik {

void LocalizedText::OnEnable() {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) return;
    std::string text = LanguageLocalizationManager::Instance().GetString(textID);
    if (randomColor)
        label->color = engine::Color::Lerp(colorRange[0], colorRange[1], engine::Random::Value());
    // The search continues behind the inserted value, so a value containing "XXX" is not expanded
    // again.
    if (!XXX.empty())
        for (size_t at = text.find("XXX"); at != std::string::npos;
             at = text.find("XXX", at + XXX.size()))
            text.replace(at, 3, XXX);
    // Comes after the substitution, so the inserted value is upper-cased too. Letters outside a to
    // z, including multi-byte UTF-8, stay as they are.
    if (capitalized)
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    label->SetText(text);
}

}  // namespace morvik
