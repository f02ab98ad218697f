#include "ui/windows/ExplainWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "puzzle/IdiomTableSource.h"
#include "puzzle/Word.h"
#include "support/TextSize.h"
#include "ui/ScaledText.h"
#include "ui/UIManager.h"
#include "ui/windows/ExplainCharItem.h"
#include "ui/windows/StrokeOrderView.h"
#include "ui/windows/Widgets.h"

namespace {

// Layout on the 1080 x 1920 canvas.
struct Layout {
    static constexpr engine::Vector2 Panel{960, 1100};
    static constexpr float CellSize = 190;
    static constexpr float CellSpacing = 210;
    static constexpr float CellsY = 230;
    static constexpr float StrokesSize = 170;  // the written character, inside the cell
    // The explanation (with its source line) above, the smaller gloss below; each box
    // holds the longest text the content build lets through.
    static constexpr engine::Vector2 ExplainPos{0, -55};
    static constexpr engine::Vector2 ExplainSize{820, 340};
    static constexpr float ExplainFont = 42;
    static constexpr engine::Vector2 GlossPos{0, -385};
    static constexpr engine::Vector2 GlossSize{820, 300};
    static constexpr float GlossGap = 10;  // between the explanation's last line and the gloss
    static constexpr float GlossFont = 32;
    static constexpr engine::Color GlossColor = engine::Color::FromRgb(0x7A6048);
    static constexpr engine::Vector2 ClosePos{400, 480};
    // The panel grows downwards for larger text, up to the height of the screen less a
    // margin; the content build keeps the longest texts well inside that.
    static constexpr float MaxPanelHeight = 1840;
};

std::vector<std::string> SplitSpaces(const std::string& text) {
    std::vector<std::string> out;
    std::string part;
    for (char c : text) {
        if (c == ' ') {
            if (!part.empty()) out.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) out.push_back(part);
    return out;
}

}  // namespace

std::string ExplainWindow::ExplainText(const TempIdiom& idiom) {
    // Many idioms have no recorded source; an empty heading would only look broken.
    const bool hasSource = idiom.source.find_first_not_of(" \t\r\n") != std::string::npos;
    if (!hasSource) return "成语解释：" + idiom.expl;
    return "成语解释：" + idiom.expl + " \n 成语出处：" + idiom.source;
}

void ExplainWindow::OnInit() {
    if (closeBtn)
        closeBtn->onClick.AddListener(
            [] { UIManager::Instance()->HideWindow(WindowType::ExplainWindow); });
}

void ExplainWindow::OnShow(UIEventData* data) {
    auto* record = UIEventData::As<ExplainWindowData>(data);
    if (!record) return;
    explainWindowData = record;
    const std::vector<IdiomText>& table = IdiomTableSource::Current().idioms;
    if (record->idiomId < 0 || static_cast<size_t>(record->idiomId) >= table.size()) {
        engine::Log::Error("ExplainWindow: no idiom with id " + std::to_string(record->idiomId));
        tempIdiom = TempIdiom{};
    } else {
        tempIdiom = table[static_cast<size_t>(record->idiomId)].ToRecord();
    }
    chars.clear();
    for (char16_t c : ToUtf16(tempIdiom.word)) chars.push_back(ToUtf8(c));
    // Each character's traditional form, when the table's form lines up with the word.
    std::vector<std::string> traditional;
    for (char16_t c : ToUtf16(tempIdiom.trad)) traditional.push_back(ToUtf8(c));
    if (traditional.size() != chars.size()) traditional.clear();
    // The pronunciation is split on single spaces, one syllable per character.
    prons = SplitSpaces(tempIdiom.pron);
    for (size_t k = 0; k < charsText.size(); ++k) {
        if (!charsText[k]) continue;
        charsText[k]->SetExplain(k < chars.size() ? chars[k] : std::string(),
                                 k < prons.size() ? prons[k] : std::string(),
                                 k < traditional.size() ? traditional[k] : std::string());
    }
    if (Explain) Explain->text = ExplainText(tempIdiom);
    if (Gloss) Gloss->text = tempIdiom.gloss;
    LayOutTexts();
}

void ExplainWindow::LateUpdate() {
    // The settings popup may change the text size while the window is open.
    if (TextSize::Scale() != laidOutScale_) LayOutTexts();
}

void ExplainWindow::LayOutTexts() {
    laidOutScale_ = TextSize::Scale();
    for (engine::Text* text : {Explain, Gloss})
        if (auto* scaled = text ? text->GetComponent<ScaledText>() : nullptr) scaled->Apply();
    // The gloss follows the explanation's last line, so a short explanation leaves no
    // hole between them. Larger text first fills the boxes' spare room, then grows the
    // boxes and the panel downwards; the characters and the buttons above stay put
    // relative to the panel's top.
    const float explainTop = Layout::ExplainPos.y + Layout::ExplainSize.y / 2;
    const float explainUsed = Explain ? Explain->preferredHeight() : 0.0f;
    const float explainHeight = std::max(Layout::ExplainSize.y, explainUsed);
    const float glossTop = explainTop - explainUsed - Layout::GlossGap;
    const float glossHeight =
        std::max(Layout::GlossSize.y, Gloss ? Gloss->preferredHeight() : 0.0f);
    const float lowest = Layout::GlossPos.y - Layout::GlossSize.y / 2;
    const float needed = std::min(explainTop - explainHeight, glossTop - glossHeight);
    const float grow = std::clamp(lowest - needed, 0.0f, Layout::MaxPanelHeight - Layout::Panel.y);
    const float shift = grow / 2;  // the panel stays centred on the screen

    if (WindowContent)
        WindowContent->transform().sizeDelta = {Layout::Panel.x, Layout::Panel.y + grow};
    if (panel_) panel_->transform().sizeDelta = {Layout::Panel.x, Layout::Panel.y + grow};
    for (const TopNode& node : topNodes_)
        if (engine::GameObject* go = node.object.Get())
            go->transform().SetAnchoredPosition({node.position.x, node.position.y + shift});
    if (Explain) {
        Explain->transform().sizeDelta = {Layout::ExplainSize.x, explainHeight};
        Explain->transform().SetAnchoredPosition(
            {Layout::ExplainPos.x, explainTop + shift - explainHeight / 2});
    }
    if (Gloss) {
        Gloss->transform().sizeDelta = {Layout::GlossSize.x, glossHeight};
        Gloss->transform().SetAnchoredPosition(
            {Layout::GlossPos.x, glossTop + shift - glossHeight / 2});
    }
}

void ExplainWindow::OnHide() {
    for (ExplainCharItem* item : charsText)
        if (item) item->StopStrokeOrder();
}

engine::GameObject* ExplainWindow::Build(engine::World&, engine::GameObject* parent) {
    auto frame = widgets::MakeWindowFrame(parent, "ExplainWindow", Layout::Panel, "成语释义");
    auto* window = frame.root->AddComponent<ExplainWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;
    window->closeBtn =
        widgets::Button(frame.content, "Close", "Art/Icon_Close", Layout::ClosePos, {120, 120});
    const float first = -Layout::CellSpacing * (kCharCells - 1) / 2;
    for (int k = 0; k < kCharCells; ++k) {
        engine::Image* cell =
            widgets::Image(frame.content, "Char_" + std::to_string(k), "Art/Cell_Plain",
                           {first + Layout::CellSpacing * k, Layout::CellsY},
                           {Layout::CellSize, Layout::CellSize});
        auto* item = cell->gameObject()->AddComponent<ExplainCharItem>();
        item->Char = widgets::Label(cell->gameObject(), "Char", "", {0, 0},
                                    {Layout::CellSize, Layout::CellSize}, 120);
        // The syllable's box has room above and below for larger text.
        item->Pron = widgets::Label(cell->gameObject(), "Pron", "", {0, 130},
                                    {Layout::CellSize + 20, 80}, 44, widgets::Palette::Red);
        ScaledText::Attach(item->Pron);
        cell->raycastTarget = true;  // the whole cell takes the tap
        item->CharClick = cell->gameObject()->AddComponent<engine::Button>();
        item->CharClick->targetGraphic = cell;
        item->Strokes = cell->gameObject()->AddComponent<StrokeOrderView>();
        auto* strokes = widgets::Node(cell->gameObject(), "Strokes", {0, 0},
                                      {Layout::StrokesSize, Layout::StrokesSize})
                            ->AddComponent<engine::RawImage>();
        strokes->raycastTarget = false;
        strokes->gameObject()->SetActive(false);
        item->Strokes->picture = strokes;
        item->Strokes->glyph = item->Char;
        window->charsText.push_back(item);
    }
    window->Explain =
        widgets::Label(frame.content, "Explain", "", Layout::ExplainPos, Layout::ExplainSize,
                       Layout::ExplainFont, widgets::Palette::Ink, engine::TextAnchor::UpperLeft);
    window->Gloss =
        widgets::Label(frame.content, "Gloss", "", Layout::GlossPos, Layout::GlossSize,
                       Layout::GlossFont, Layout::GlossColor, engine::TextAnchor::UpperLeft);
    ScaledText::AttachAll({window->Explain, window->Gloss}, ScaledText::Fit::Free);
    // Everything above the texts keeps its place under the panel's top edge.
    window->panel_ = frame.content->Find("Panel");
    for (engine::GameObject* child : frame.content->children())
        if (child != window->panel_ && child != window->Explain->gameObject() &&
            child != window->Gloss->gameObject())
            window->topNodes_.push_back({child, child->transform().anchoredPosition()});
    return frame.root;
}
