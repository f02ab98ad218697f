/*
 * Answers a hold on a blank cell with a bubble showing that character's syllable. BeginLevel hooks
 * Show to each blank; Show looks the syllable up, builds the bubble on first use, places it and
 * sets a deadline that Update checks each frame. One bubble is reused for all cells, so a new
 * showing replaces the one before.
 */
#include "puzzle/PinyinHint.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/Grid.h"
#include "puzzle/Idiom.h"
#include "puzzle/IdiomTable.h"
#include "puzzle/Word.h"

namespace {

constexpr const char* kBubbleSprite = "Art/Pinyin_Bubble";
constexpr engine::Color kInk = engine::Color::FromRgb(0xB8321F);  // the windows' red
// The bubble's body above its tail: the text centres on the body.
constexpr float kTail = 26;
// The bubble appears at this share of its full size and grows to 1.
constexpr float kPopScale = 0.6f;
constexpr float kPopSeconds = 0.15f;
// How far a bubble over an edge cell may reach past the board's side (the screen's
// margin beside the board), so its tail still points into the cell.
constexpr float kEdgeOverhang = 40;

// Splits at spaces and skips empty pieces, so doubled or trailing spaces add no syllable. The
// views point into pron and are valid only as long as its text.
std::vector<std::string_view> Syllables(std::string_view pron) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < pron.size()) {
        const size_t space = pron.find(' ', at);
        const size_t end = space == std::string_view::npos ? pron.size() : space;
        if (end > at) out.push_back(pron.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

}  // namespace

std::string PinyinHint::SyllableOf(const Grid& cell, const IdiomTable& table) {
    for (const Idiom* idiom : cell.idioms) {
        if (!idiom || !idiom->wordData) continue;
        const int id = idiom->wordData->id;
        if (id < 0 || static_cast<size_t>(id) >= table.idioms.size()) continue;
        // Matched by address, not by character, so an idiom that repeats a character still yields
        // the syllable of this very cell.
        const auto place = std::find(idiom->grids.begin(), idiom->grids.end(), &cell);
        if (place == idiom->grids.end()) continue;
        // A pron whose syllables do not pair one to one with the characters cannot say
        // which syllable is this character's.
        const auto syllables = Syllables(table.idioms[static_cast<size_t>(id)].pron);
        if (syllables.size() != idiom->grids.size()) continue;
        return std::string(syllables[static_cast<size_t>(place - idiom->grids.begin())]);
    }
    return {};
}

void PinyinHint::BeginLevel(const std::vector<Grid*>& blanks) {
    levelHints = 0;
    Hide();
    for (Grid* cell : blanks)
        if (cell) cell->onHeld = [this](Grid& held) { Show(held); };
}

bool PinyinHint::Show(Grid& cell) {
    // Looked up before the bubble is touched: when there is no syllable, a bubble already up over
    // another cell stays as it is.
    const std::string syllable = table ? SyllableOf(cell, *table) : std::string();
    if (syllable.empty()) {
        engine::Log::Warning("PinyinHint: no pinyin in the idiom table for cell " +
                             std::to_string(cell.id) + " (" + cell.wordChar + ")");
        return false;
    }
    BuildBubble();
    engine::GameObject* bubble = bubble_.Get();
    if (!bubble) return false;
    // The bubble must share the cell's parent, because PlaceAbove copies the cell's local position
    // into the bubble's.
    if (engine::GameObject* board = cell.gameObject()->parent(); bubble->parent() != board)
        bubble->SetParent(board);
    bubble->SetAsLastSibling();
    PlaceAbove(cell);
    if (engine::Text* label = label_.Get()) label->text = syllable;
    bubble->SetActive(true);
    // A pop still running from the last showing would go on writing the scale, so it is stopped
    // before the scale is reset.
    engine::Tweens::DOKill(bubble->transform());
    bubble->transform().localScale = engine::Vector3::One() * kPopScale;
    engine::Tweens::DOScale(bubble->transform(), 1.0f, kPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
    shownCell_ = &cell;
    hideAt_ = world().time().unscaledTime + showSeconds;
    ++levelHints;
    return true;
}

void PinyinHint::Hide() {
    // With no shown cell, Update returns at once. The label keeps its text, which is why ShownText
    // still gives the last syllable after hiding.
    shownCell_.Reset();
    if (engine::GameObject* bubble = bubble_.Get()) {
        engine::Tweens::DOKill(bubble->transform());
        bubble->SetActive(false);
    }
}

const Grid* PinyinHint::ShownCell() const {
    return shownCell_.Get();
}

std::string PinyinHint::ShownText() const {
    const engine::Text* label = label_.Get();
    return label ? label->text : std::string();
}

void PinyinHint::Update() {
    const Grid* cell = shownCell_.Get();
    if (!cell) return;
    if (world().time().unscaledTime >= hideAt_ || !cell->isSpaceGrid ||
        !cell->gameObject()->activeInHierarchy())
        Hide();
}

void PinyinHint::BuildBubble() {
    // Built once; later showings only move the bubble and change its text.
    if (bubble_) return;
    engine::World& w = world();
    engine::GameObject* bubble = w.CreateGameObject("PinyinBubble", gameObject());
    bubble->transform().sizeDelta = {kBubbleWidth, kBubbleHeight};
    auto* back = bubble->AddComponent<engine::Image>();
    back->SetSprite(kBubbleSprite);
    back->raycastTarget = false;  // the cells under it stay playable

    engine::GameObject* labelObject = w.CreateGameObject("Pinyin", bubble);
    labelObject->transform().sizeDelta = {kBubbleWidth, kBubbleHeight - kTail};
    // Half the tail's height upwards: the label is 104 high in a 130 high bubble, so a shift of 13
    // lines its top up with the bubble's top and leaves the lower 26 to the tail.
    labelObject->transform().localPosition = {0, kTail / 2, 0};
    auto* label = labelObject->AddComponent<engine::Text>();
    label->fontSize = kFontSize;
    label->color = kInk;
    label->wrap = false;
    // Stays hidden until Show has set its place and text.
    bubble->SetActive(false);
    bubble_ = bubble;
    label_ = label;
}

void PinyinHint::PlaceAbove(const Grid& cell) {
    engine::GameObject* bubble = bubble_.Get();
    if (!bubble) return;
    const engine::Vector3 at = cell.transform().localPosition;
    float x = at.x;
    // Kept by the board, so a bubble over an edge cell does not leave the screen.
    if (const engine::GameObject* board = bubble->parent()) {
        // The furthest the bubble's centre may go from the board's centre. On a board 900 wide
        // this is (900 - 260) / 2 + 40 = 360, so the bubble's side ends at 490, 40 past the
        // board's edge at 450.
        const float room = (board->transform().sizeDelta.x - kBubbleWidth) / 2 + kEdgeOverhang;
        // On a very narrow board room can be negative, which would give clamp reversed bounds; x
        // is then left at the cell's.
        if (room > 0) x = std::clamp(x, -room, room);
    }
    // The tail's tip just over the cell's top edge.
    const float y = at.y + cell.TileHeight / 2 + kBubbleHeight / 2 - kTail / 3;
    // The bubble's lower edge lies a third of kTail, about 8.7 units, below the cell's top edge.
    bubble->transform().localPosition = {x, y, at.z};
}
