/*
 * Builds a notebook row once and refills it through Show, so a list can pass the same object from
 * idiom to idiom. Build wires the tap before any idiom or handler is known: the listener reads
 * idiomId and opened when the tap comes, so it reports whichever idiom Show set last.
 */
#include "ui/windows/NotebookItem.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/IdiomNotebook.h"
#include "support/i18n/ScriptLabel.h"
#include "ui/windows/Widgets.h"

namespace {

// Layout of a row, from its centre; the row is the list's width.
struct Layout {
    // The 12 units taken off kHeight leave a gap between rows stacked kHeight apart.
    static constexpr engine::Vector2 Size{840, NotebookItem::kHeight - 12};
    static constexpr engine::Vector2 WordPos{-110, 22};
    static constexpr engine::Vector2 WordSize{560, 80};
    static constexpr float WordFont = 62;
    static constexpr engine::Vector2 PronPos{-110, -38};
    static constexpr engine::Vector2 PronSize{560, 50};
    static constexpr float PronFont = 36;
    // The text columns stay clear of each other: the word spans -390 to 170 and the level 180 to
    // 400, inside the row's half width of 420.
    static constexpr engine::Vector2 LevelPos{290, 0};
    static constexpr engine::Vector2 LevelSize{220, 70};
    static constexpr float LevelFont = 40;
    static constexpr engine::Color Back = engine::Color::FromRgb(0xFBEFD0);
    static constexpr engine::Color PronColor = engine::Color::FromRgb(0x7A6048);
};

}  // namespace

std::string NotebookItem::LevelText(int levelShown) {
    // kDailyBoard is a marker, not a level number, so it is caught before the number goes into the
    // text.
    if (levelShown == NotebookEntry::kDailyBoard) return "每日一题";
    return "第 " + std::to_string(levelShown) + " 关";
}

void NotebookItem::Show(int id, std::string_view idiom, std::string_view traditional,
                        std::string_view pinyin, int levelShown) {
    idiomId = id;
    // Made at the first Show and kept, since a refilled row needs only new text.
    if (!wordScript && word) wordScript = MorvikGames::i18n::ScriptLabel::AddTo(word);
    if (wordScript) wordScript->Show(std::string(idiom), std::string(traditional));
    if (pron) pron->text = std::string(pinyin);
    if (level) level->text = LevelText(levelShown);
}

engine::GameObject* NotebookItem::Build(engine::World&, engine::GameObject* parent) {
    engine::Button* back = widgets::Button(parent, "NotebookItem", "", {0, 0}, Layout::Size);
    back->GetComponent<engine::Image>()->color = Layout::Back;
    auto* item = back->gameObject()->AddComponent<NotebookItem>();
    item->button = back;
    item->word =
        widgets::Label(back->gameObject(), "Word", "", Layout::WordPos, Layout::WordSize,
                       Layout::WordFont, widgets::Palette::Ink, engine::TextAnchor::MiddleLeft);
    item->word->fontStyle = engine::FontStyle::Bold;
    item->word->richText = false;
    item->pron =
        widgets::Label(back->gameObject(), "Pron", "", Layout::PronPos, Layout::PronSize,
                       Layout::PronFont, Layout::PronColor, engine::TextAnchor::MiddleLeft);
    item->pron->richText = false;
    item->level =
        widgets::Label(back->gameObject(), "Level", "", Layout::LevelPos, Layout::LevelSize,
                       Layout::LevelFont, widgets::Palette::Red, engine::TextAnchor::MiddleRight);
    // The listener holds a Ref and checks it for null at the tap. A row not yet filled has id -1
    // and ignores taps, as does one without a handler.
    engine::Ref<NotebookItem> self(item);
    back->onClick.AddListener([self] {
        NotebookItem* row = self.Get();
        if (row && row->opened && row->idiomId >= 0) row->opened(row->idiomId);
    });
    return back->gameObject();
}
