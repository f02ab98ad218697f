#pragma once
// The idiom notebook (成语本): every solved idiom, newest first, with its pinyin and the
// level it came from, in the recycled list the titles window uses (a handful of row
// objects, whatever the count). The search field above keeps the rows whose idiom
// holds the typed characters or whose pinyin holds the typed letters (see IdiomQuery);
// tapping a row opens the idiom's explanation over the notebook.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "puzzle/IdiomQuery.h"
#include "ui/UIEventData.h"
#include "ui/WindowBase.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine
namespace Tools::UI {
class UIScrollControl;
}
class IdiomNotebook;
class IdiomTable;

class NotebookWindow : public WindowBase {
public:
    static constexpr const char* kEmptyText = "还没有成语，解出的成语会记在这里";
    static constexpr const char* kNoMatchText = "没有找到相符的成语";

    // One notebook entry as the list shows it; the texts are views into the idiom table.
    struct Row {
        int id = 0;
        std::string_view word;
        std::string_view trad;  // the traditional form, or empty
        std::string_view pron;
        int level = 0;
        FoldedPinyin pinyin;
    };

    engine::Button* closeBtn = nullptr;
    engine::InputField* search = nullptr;
    engine::Text* summary = nullptr;  // "共 N 个成语" / "找到 M 个"
    engine::Text* empty = nullptr;    // shown instead of the list when no row shows
    engine::Resources::PrefabFactory ItemPrefab;
    Tools::UI::UIScrollControl* list = nullptr;

    void OnInit() override;
    void OnShow() override;
    void OnShow(UIEventData* data) override;

    // Keeps the rows that match `typed` and lists them from the top.
    void ApplySearch(const std::string& typed);
    // Opens the explanation of idiom `idiomId` over the notebook.
    void OpenExplain(int idiomId);

    const std::vector<Row>& Rows() const { return rows_; }
    // Indices into Rows() of the rows listed, in list order.
    const std::vector<int>& Shown() const { return shown_; }

    // The notebook's entries against `table`, newest first. An entry whose id no longer
    // names its word (the table was rebuilt) is found again by its word; one the table
    // no longer holds is left out (logged).
    static std::vector<Row> Resolve(const IdiomNotebook& notebook, const IdiomTable& table);

    // The window's template (registered as "Prefabs/UI/Window/NotebookWindow").
    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);

private:
    void FillRow(int index, engine::GameObject* row);

    std::vector<Row> rows_;
    std::vector<int> shown_;
    ExplainWindowData explainData_{0};
};
