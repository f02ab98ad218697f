/*
 * Fills one cell with a character and its syllable, and on a tap passes the form on display to the
 * stroke view.
 */
#include "ui/windows/ExplainCharItem.h"

#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/i18n/ScriptLabel.h"
#include "ui/TipsManager.h"
#include "ui/windows/StrokeOrderView.h"

void ExplainCharItem::Start() {
    if (CharClick) CharClick->onClick.AddListener([this] { ShowStrokeOrder(); });
}

void ExplainCharItem::SetExplain(const std::string& character, const std::string& pron,
                                 const std::string& traditional) {
    StopStrokeOrder();
    if (!charScript) charScript = MorvikGames::i18n::ScriptLabel::AddTo(Char);
    if (charScript) charScript->Show(character, traditional);
    if (Pron) Pron->text = pron;
}

void ExplainCharItem::ShowStrokeOrder() {
    // A cell past the end of a short word holds empty text, so tapping it shows no tip either.
    if (!Strokes || !Char || Char->text.empty()) return;
    size_t at = 0;
    // Read from the label, so the strokes match the script shown; just the first code point
    // counts.
    const char32_t character = engine::NextCodePoint(Char->text, at);
    if (!Strokes->Play(character)) TipsManager::Instance()->ShowTips(kNoStrokesTip);
}

void ExplainCharItem::StopStrokeOrder() {
    if (Strokes) Strokes->Stop();
}
