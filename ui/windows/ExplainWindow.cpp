#include "ui/windows/ExplainWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "puzzle/Generator.h"
#include "puzzle/IdiomManager.h"
#include "puzzle/Word.h"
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
    const ::Generator* generator =
        IdiomManager::Instance ? IdiomManager::Instance->Generator : nullptr;
    const auto& table = generator ? generator->idioms.idioms : std::vector<IdiomText>{};
    if (record->idiomId < 0 || static_cast<size_t>(record->idiomId) >= table.size()) {
        engine::Log::Error("ExplainWindow: no idiom with id " + std::to_string(record->idiomId));
        tempIdiom = TempIdiom{};
    } else {
        tempIdiom = table[static_cast<size_t>(record->idiomId)].ToRecord();
    }
    chars.clear();
    for (char16_t c : ToUtf16(tempIdiom.word)) chars.push_back(ToUtf8(c));
    // The pronunciation is split on single spaces, one syllable per character.
    prons = SplitSpaces(tempIdiom.pron);
    for (size_t k = 0; k < charsText.size(); ++k) {
        if (!charsText[k]) continue;
        charsText[k]->SetExplain(k < chars.size() ? chars[k] : std::string(),
                                 k < prons.size() ? prons[k] : std::string());
    }
    if (Explain) Explain->text = ExplainText(tempIdiom);
    if (Gloss) {
        Gloss->text = tempIdiom.gloss;
        // The gloss follows the explanation's last line, so a short explanation leaves
        // no hole between them; the longest one puts the gloss at its lowest place.
        const float explainTop = Layout::ExplainPos.y + Layout::ExplainSize.y / 2;
        const float used =
            Explain ? std::min(Explain->preferredHeight(), Layout::ExplainSize.y) : 0.0f;
        const float glossTop = explainTop - used - Layout::GlossGap;
        Gloss->transform().SetAnchoredPosition(
            {Layout::GlossPos.x, glossTop - Layout::GlossSize.y / 2});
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
        item->Pron = widgets::Label(cell->gameObject(), "Pron", "", {0, 130},
                                    {Layout::CellSize + 20, 60}, 44, widgets::Palette::Red);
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
    return frame.root;
}
