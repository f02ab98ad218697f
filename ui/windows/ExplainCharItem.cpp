#include "ui/windows/ExplainCharItem.h"

#include "engine/ui/Text.h"
#include "support/i18n/ScriptLabel.h"

void ExplainCharItem::SetExplain(const std::string& character, const std::string& pron,
                                 const std::string& traditional) {
    if (!charScript) charScript = MorvikGames::i18n::ScriptLabel::AddTo(Char);
    if (charScript) charScript->Show(character, traditional);
    if (Pron) Pron->text = pron;
}
