#include "ui/windows/ExplainCharItem.h"

#include "engine/ui/Text.h"

void ExplainCharItem::SetExplain(const std::string& character, const std::string& pron) {
    if (Char) Char->text = character;
    if (Pron) Pron->text = pron;
}
