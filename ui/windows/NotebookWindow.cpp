/*
 * Turns the notebook's entries into rows, filters them by the search text and feeds the matches to
 * a recycled list. Each opening resolves rows_ afresh, then ApplySearch fills shown_ with indices
 * into rows_, and FillRow goes from list position through shown_ to the row. After rows_ changes,
 * shown_ must be rebuilt before the list asks for a row. Rows hold views into the idiom table, so
 * its texts must stay in place while the rows are in use.
 */
#include "ui/windows/NotebookWindow.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/IdiomNotebook.h"
#include "puzzle/IdiomTable.h"
#include "puzzle/IdiomTableSource.h"
#include "ui/UIManager.h"
#include "ui/UIScrollControl.h"
#include "ui/windows/NotebookItem.h"
#include "ui/windows/ScrollList.h"
#include "ui/windows/Widgets.h"

namespace {

// Layout on the 1080 x 1920 canvas (panel-centred).
struct Layout {
    static constexpr engine::Vector2 Panel{960, 1560};
    static constexpr engine::Vector2 ClosePos{410, 700};
    static constexpr engine::Vector2 SearchPos{0, 560};
    static constexpr engine::Vector2 SearchSize{840, 110};
    static constexpr engine::Vector2 SearchTextSize{800, 100};
    static constexpr float SearchFont = 48;
    static constexpr int SearchLimit = 40;
    static constexpr engine::Vector2 SummaryPos{0, 465};
    static constexpr engine::Vector2 SummarySize{840, 60};
    static constexpr float SummaryFont = 38;
    // The bands stack without overlap: search 505 to 615, summary 435 to 495, list -715 to 435.
    // The list's right edge is at 430 and the 14-wide bar starts at 438, inside the panel's edge
    // at 480.
    static constexpr engine::Vector2 ListPos{0, -140};
    static constexpr engine::Vector2 ListSize{860, 1150};
    static constexpr engine::Vector2 BarPos{445, -140};
    static constexpr engine::Vector2 EmptyPos{0, 200};
    static constexpr engine::Vector2 EmptySize{800, 200};
    static constexpr float EmptyFont = 44;
    static constexpr engine::Color Hint = engine::Color::FromRgb(0x8A7358);
};

}  // namespace

std::vector<NotebookWindow::Row> NotebookWindow::Resolve(const IdiomNotebook& notebook,
                                                         const IdiomTable& table) {
    const std::vector<NotebookEntry>& entries = notebook.Entries();
    const std::vector<IdiomText>& idioms = table.idioms;
    std::vector<Row> rows;
    rows.reserve(entries.size());
    // Built only when some entry's id has moved.
    std::unordered_map<std::string_view, int> byWord;
    size_t missing = 0;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        int id = it->id;
        // The range tests must come first, because the word comparison indexes the table with this
        // id. An entry with id 7 keeps it only while idioms[7] still has the entry's word.
        if (id < 0 || static_cast<size_t>(id) >= idioms.size() ||
            idioms[static_cast<size_t>(id)].word != it->word) {
            // Filled at the first moved id and reused for the later ones. emplace keeps the first
            // of two equal words, so the lower id wins.
            if (byWord.empty())
                for (size_t k = 0; k < idioms.size(); ++k)
                    byWord.emplace(idioms[k].word, static_cast<int>(k));
            auto found = byWord.find(it->word);
            if (found == byWord.end()) {
                ++missing;
                continue;
            }
            id = found->second;
        }
        const IdiomText& idiom = idioms[static_cast<size_t>(id)];
        // The row takes the table's current id, not the entry's, and folds the pinyin once here so
        // that typing does not redo it for every row.
        rows.push_back(
            {id, idiom.word, idiom.trad, idiom.pron, it->level, FoldedPinyin::From(idiom.pron)});
    }
    if (missing > 0)
        engine::Log::Warning("NotebookWindow: " + std::to_string(missing) +
                             " notebook idioms are not in the idiom table and are not listed");
    return rows;
}

void NotebookWindow::OnInit() {
    if (closeBtn)
        closeBtn->onClick.AddListener(
            [] { UIManager::Instance()->HideWindow(WindowType::NotebookWindow); });
    if (search)
        search->onValueChanged.AddListener(
            [this](const std::string& typed) { ApplySearch(typed); });
}

void NotebookWindow::OnShow(UIEventData*) {
    OnShow();
}

void NotebookWindow::OnShow() {
    const IdiomNotebook* notebook = IdiomNotebook::Instance();
    // Resolved before the search is reset, because the listing that follows reads rows_. The
    // direct ApplySearch call covers a field that is already empty and so has no change to report.
    rows_ = notebook ? Resolve(*notebook, IdiomTableSource::Current()) : std::vector<Row>{};
    // Each opening starts from the whole notebook.
    if (search && !search->text().empty())
        search->SetText("");  // lists again through onValueChanged
    else
        ApplySearch("");
}

// shown_ holds positions in rows_, not idiom ids: if rows 0 and 2 of three match, shown_ is {0, 2}
// and list position 1 reads rows_[2]. An empty query keeps every row.
void NotebookWindow::ApplySearch(const std::string& typed) {
    const IdiomQuery query(typed);
    shown_.clear();
    shown_.reserve(rows_.size());
    // Characters may be typed in either script, whichever is shown.
    for (size_t k = 0; k < rows_.size(); ++k) {
        const Row& r = rows_[k];
        if (query.Empty() || query.Matches(r.word, r.pinyin) ||
            (!r.trad.empty() && query.Matches(r.trad, r.pinyin)))
            shown_.push_back(static_cast<int>(k));
    }
    if (summary)
        summary->text = query.Empty() ? "共 " + std::to_string(rows_.size()) + " 个成语"
                                      : "找到 " + std::to_string(shown_.size()) + " 个成语";
    if (empty) {
        // An empty notebook and a search without a match both leave shown_ empty; rows_ tells them
        // apart.
        empty->text = rows_.empty() ? kEmptyText : kNoMatchText;
        empty->gameObject()->SetActive(shown_.empty());
    }
    if (!list) return;
    // With nothing to list, the old rows are cleared and the bar is hidden separately, as it
    // stands beside the list and not inside it.
    if (shown_.empty()) {
        list->Clear();
        if (list->scroll_bar) list->scroll_bar->gameObject()->SetActive(false);
        return;
    }
    list->OpenControl(ItemPrefab, static_cast<int>(shown_.size()), NotebookItem::kHeight,
                      [this](int index, engine::GameObject* row) { FillRow(index, row); });
}

void NotebookWindow::FillRow(int index, engine::GameObject* row) {
    NotebookItem* item = row ? row->GetComponent<NotebookItem>() : nullptr;
    if (!item || index < 0 || static_cast<size_t>(index) >= shown_.size()) return;
    const Row& r = rows_[static_cast<size_t>(shown_[static_cast<size_t>(index)])];
    // Row objects are reused, so the handler is set once per object. It receives the id at tap
    // time and needs no renewal when the row changes idiom.
    if (!item->opened) item->opened = [this](int idiomId) { OpenExplain(idiomId); };
    item->Show(r.id, r.word, r.trad, r.pron, r.level);
}

void NotebookWindow::OpenExplain(int idiomId) {
    // ShowWindow takes a pointer, so the id travels in a member that outlives this call, not in a
    // local.
    explainData_.idiomId = idiomId;
    if (UIManager* windows = UIManager::Instance())
        windows->ShowWindow(WindowType::ExplainWindow, &explainData_);
}

engine::GameObject* NotebookWindow::Build(engine::World&, engine::GameObject* parent) {
    auto frame = widgets::MakeWindowFrame(parent, "NotebookWindow", Layout::Panel, "成语本");
    auto* window = frame.root->AddComponent<NotebookWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;
    window->closeBtn =
        widgets::Button(frame.content, "Close", "Art/Icon_Close", Layout::ClosePos, {120, 120});
    window->ItemPrefab = &NotebookItem::Build;

    engine::Image* field = widgets::Image(frame.content, "Search", "", Layout::SearchPos,
                                          Layout::SearchSize, widgets::Palette::Cream);
    field->raycastTarget = true;
    window->search = field->gameObject()->AddComponent<engine::InputField>();
    window->search->characterLimit = Layout::SearchLimit;
    window->search->textComponent =
        widgets::Label(field->gameObject(), "Text", "", {0, 0}, Layout::SearchTextSize,
                       Layout::SearchFont, widgets::Palette::Ink, engine::TextAnchor::MiddleLeft);
    window->search->placeholder =
        widgets::Label(field->gameObject(), "Placeholder", "搜索：汉字或拼音，如 马 或 yi ma",
                       {0, 0}, Layout::SearchTextSize, Layout::SearchFont - 6, Layout::Hint,
                       engine::TextAnchor::MiddleLeft)
            ->gameObject();
    window->summary =
        widgets::Label(frame.content, "Summary", "", Layout::SummaryPos, Layout::SummarySize,
                       Layout::SummaryFont, Layout::Hint, engine::TextAnchor::MiddleLeft);
    window->list = widgets::ScrollList(frame.content, "List", Layout::ListPos, Layout::ListSize,
                                       Layout::BarPos);
    window->empty = widgets::Label(frame.content, "Empty", "", Layout::EmptyPos, Layout::EmptySize,
                                   Layout::EmptyFont, Layout::Hint);
    // Hidden until ApplySearch finds nothing to list.
    window->empty->gameObject()->SetActive(false);
    return frame.root;
}
