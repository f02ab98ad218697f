/*
 * Builds a board cell and carries it through a level: OnFill gives it a character and its idioms,
 * OnBlank hides that character, SetFill places a tile, AttemptFill collects the idioms' verdicts,
 * and Rest empties it for reuse. Placed tile ids are mirrored in the fills list of each idiom
 * through the cell, so placing and removing must update both sides. Looks go through SetState,
 * whose result depends on the previous state as well as the new one.
 */
#include "puzzle/Grid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LongPress.h"
#include "engine/ui/Text.h"
#include "puzzle/CellMark.h"
#include "puzzle/Idiom.h"
#include "puzzle/Word.h"
#include "support/i18n/ScriptLabel.h"

using engine::Color;
using engine::Vector3;

// With no parent the cell goes into the current world, which must exist because the pointer is
// dereferenced unchecked.
Grid* Grid::Create(engine::GameObject* parent, const Sprites& sprites) {
    engine::World& world = parent ? parent->world() : *engine::World::Current();
    engine::GameObject* root = world.CreateGameObject("Grid", parent);
    auto* grid = root->AddComponent<Grid>();
    grid->fillSprites = sprites;

    engine::GameObject* face = world.CreateGameObject("content", root);
    grid->content = face->AddComponent<engine::Image>();
    grid->content->sprite = sprites[2];

    engine::GameObject* frame = world.CreateGameObject("back", root);
    grid->back = frame->AddComponent<engine::Image>();
    // The frame is sized like the face, so it must let taps through to the button there.
    grid->back->raycastTarget = false;
    grid->back->SetEnabled(false);

    grid->mark = CellMark::Create(root);

    engine::GameObject* label = world.CreateGameObject("word", root);
    grid->word = label->AddComponent<engine::Text>();
    grid->word->color = grid->Default;
    grid->wordScript = MorvikGames::i18n::ScriptLabel::AddTo(grid->word);

    // The button sits on the face so a tap anywhere on the cell reaches it.
    grid->onclick = face->AddComponent<engine::Button>();
    grid->onclick->pressedScale = 1;
    grid->hold = face->AddComponent<engine::LongPress>();
    return grid;
}

// Every child gets the full cell size, so children have to exist before this runs. The label's
// font is 70 percent of the width: a 60-unit cell gets size 42.
void Grid::Init(int id_, int indexX_, int indexY_, float width) {
    id = id_;
    transform().sizeDelta = {width, width};
    for (engine::GameObject* child : gameObject()->children())
        child->transform().sizeDelta = {width, width};
    if (word) word->fontSize = width * 0.7f;
    TileWidth = transform().sizeDelta.x;
    TileHeight = transform().sizeDelta.y;
    indexX = indexX_;
    indexY = indexY_;
    if (onclick) {
        // Dropping the previous listener first keeps a repeated Init from making one tap fire
        // twice.
        onclick->onClick.RemoveListener(clickListener_);
        clickListener_ = onclick->onClick.AddListener([this] { OnCLickHandler(); });
    }
    if (hold) {
        hold->onLongPress.RemoveListener(holdListener_);
        holdListener_ = hold->onLongPress.AddListener([this] { OnHoldHandler(); });
        // A cell that is no longer a blank when the time is up gets an ordinary tap.
        hold->accepts = [this] { return isSpaceGrid && static_cast<bool>(onHeld); };
    }
}

void Grid::SetInitPos(Vector3 pos) {
    initPos = pos;
    RestPos();
}

void Grid::RestPos() {
    transform().localPosition = initPos;
}

void Grid::SetOffsetPos(Vector3 pos) {
    transform().localPosition = transform().localPosition - pos;
}

// Runs once per idiom, so a crossing cell collects two idioms while the last call decides the
// character and its traditional form; a last call with 0 clears the form given before. It shows
// the answer, so OnBlank has to come afterwards.
void Grid::OnFill(char16_t c, Idiom* idiom, char16_t traditional) {
    gameObject()->SetActive(true);
    if (std::find(idioms.begin(), idioms.end(), idiom) == idioms.end()) idioms.push_back(idiom);
    wordChar = ToUtf8(c);
    wordCharTraditional = traditional ? ToUtf8(traditional) : std::string();
    SetLabel(wordChar, wordCharTraditional);
}

// wordChar is left untouched, since it remains the answer that placed tiles are compared with.
void Grid::OnBlank() {
    isSpaceGrid = true;
    SetLabel("");
    SetState(GridState::Alternative, false);
}

void Grid::OnCLickHandler() {
    if (isSpaceGrid && onTapped) onTapped(*this);
}

void Grid::OnHoldHandler() {
    if (isSpaceGrid && onHeld) onHeld(*this);
}

namespace {
void RemoveOne(std::vector<int>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}
}  // namespace

// Swaps the old tile's id for the new one in every idiom, so replacing does not grow fills: [7,
// 12] with 7 replaced by 30 becomes [12, 30]. The order is that of placement, not of cells.
int Grid::SetFill(int newFillId, const std::string& text, const std::string& traditional) {
    const int previous = fillId;
    for (Idiom* idiom : idioms) {
        if (previous != -1) RemoveOne(idiom->fills, previous);
        idiom->fills.push_back(newFillId);
    }
    fillId = newFillId;
    SetLabel(text, traditional);
    // Needs the new label_ first. Either the cell's own tile or another tile with the same
    // character is right, so cell 40 accepts tile 52 if both carry that character.
    isRight = id == fillId || label_ == wordChar;
    SetState(GridState::WaitInspection, false);
    return previous;
}

// The idioms are updated before BaseRest sets fillId to -1, after which the id to remove would be
// lost. The cell's state is not changed.
int Grid::RestFill() {
    const int previous = fillId;
    if (previous != -1)
        for (Idiom* idiom : idioms) RemoveOne(idiom->fills, previous);
    BaseRest();
    return previous;
}

// Leaves the idioms' fills alone, so a cell still in play must go through RestFill instead.
void Grid::BaseRest() {
    fillId = -1;
    isRight = false;
    SetLabel("");
}

// Judges afresh from the label. A shown character that was never a blank also passes, because
// OnFill made its label equal wordChar.
bool Grid::IsFillSuccess() {
    isRight = id == fillId || label_ == wordChar;
    return isRight;
}

FillVerdict Grid::AttemptFill() {
    FillVerdict verdict;
    int failed = 0;
    // Every idiom gives its verdict, so the list is walked to the end; copy it since a
    // verdict may change cells.
    const std::vector<Idiom*> through = idioms;
    for (Idiom* idiom : through) {
        switch (idiom->OnFill()) {
            case IdiomVerdict::Open:
                break;
            case IdiomVerdict::Solved:
                verdict.solved.push_back(idiom);
                break;
            case IdiomVerdict::Wrong:
                ++failed;
                break;
        }
    }
    // A cell in one idiom needs zero failures, while a crossing cell tolerates one: Solved plus
    // Wrong stands, Wrong plus Wrong does not. Open counts as no failure, and a cell with no
    // idioms stands.
    verdict.stands = through.size() < 2 ? failed == 0 : failed < 2;
    return verdict;
}

void Grid::SetFillSuccessHandler() {
    // Cells that were shown from the start, or already solved through a crossing idiom, keep their
    // present look.
    if (!isSpaceGrid) return;
    isSpaceGrid = false;
    SetState(GridState::Static, false);
}

void Grid::SetFillFail() {
    SetState(GridState::Fail, false);
}

void Grid::Rest() {
    // Only the cell's side is cleared here; the idioms' fills still hold the placed id.
    BaseRest();
    // A shake or pulse still running would move or scale the cell after the reset.
    failedTween.Kill();
    failedTween.Reset();
    // The pulse has auto-kill off and outlives its completion, so it is ended explicitly and the
    // next level builds a new one.
    successTween.Kill();
    successTween.Reset();
    transform().localScale = Vector3::One();
    RestPos();
    isSpaceGrid = false;
    idioms.clear();
    wordChar.clear();
    wordCharTraditional.clear();
    if (content) content->sprite = fillSprites[2];
    if (back) {
        back->color = Color::White();
        back->SetEnabled(false);
    }
    if (mark) mark->Hide();
    gameObject()->SetActive(false);
}

void Grid::SetFace(int sprite, Color tint) {
    if (!content) return;
    // A negative index keeps the current picture and changes only the tint.
    if (sprite >= 0) content->sprite = fillSprites[static_cast<size_t>(sprite)];
    content->color = tint;
}

void Grid::ShowFrame(bool shown) {
    if (back) back->SetEnabled(shown);
}

void Grid::SetLabel(const std::string& text, const std::string& traditional) {
    // label_ stays simplified even when the traditional form is displayed, so comparing it with
    // wordChar works in both scripts.
    label_ = text;
    if (wordScript)
        wordScript->Show(text, traditional);
    else if (word)
        word->text = text;
}

void Grid::SetLabelColor(Color c) {
    if (word) word->color = c;
}

void Grid::SetState(GridState newState, bool click) {
    SetLabelColor(Default);
    switch (newState) {
        case GridState::Static:
            ShowFrame(false);
            SetFace(2, Color::White());
            break;
        case GridState::Selection:
            ShowFrame(true);
            // Without click the face keeps its picture and tint, so only the frame marks the
            // selection.
            if (click) SetFace(0, Color::White());
            // state still holds the old value here, which lets a failed cell stay red when it is
            // selected.
            if (state == GridState::Fail) SetLabelColor(kRed);
            break;
        case GridState::Success:
            ShowFrame(false);
            SetFace(1, Color::White());
            SetLabelColor(trueColor);
            break;
        case GridState::Fail:
            ShowFrame(true);
            FailAnimation();
            break;
        case GridState::WaitInspection:
            ShowFrame(false);
            SetFace(2, kYellow);
            break;
        case GridState::Alternative:
            ShowFrame(false);
            SetFace(0, Color::White());
            break;
    }
    // A current cell that still holds the tile judged wrong keeps the wrong badge.
    const bool wrongTileKept = state == GridState::Fail && fillId != -1;
    // Stored after the old value has been read; assigning it before the switch would lose the red
    // label and the kept badge of a failed cell.
    state = newState;
    if (mark) mark->Show(state, wrongTileKept);
}

void Grid::FailAnimation() {
    if (content) content->color = kYellow;
    SetLabelColor(kRed);
    // A second shake would take the displaced x as its base and leave the cell off its rest
    // position.
    if (failedTween.IsPlaying()) return;
    // Set here as well, because this can be called without going through SetState.
    state = GridState::Fail;
    if (mark) mark->Show(state, false);
    engine::RectTransform* t = &transform();
    // Six legs of 0.1 s swing x out by 5 and back, such as 100, 105, 100, three times. The even
    // count is what ends the shake where it began.
    failedTween = engine::Tweens::ToFloat([t] { return t->localPosition.x; },
                                          [t](float x) { t->localPosition.x = x; },
                                          t->localPosition.x + 5, 0.1f)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(6, engine::LoopType::Yoyo)
                      .SetTarget(gameObject());
}

void Grid::SuccessAnimation() {
    // A finished pulse is replayed rather than rebuilt, which works because auto-kill is off. A
    // call during a running pulse is ignored.
    if (successTween.IsActive()) {
        if (successTween.IsPlaying()) return;
        successTween.Restart();
        return;
    }
    engine::RectTransform* t = &transform();
    // Grows to 1.2 and returns in 0.2 s. The solved look is applied only on completion, so a pulse
    // killed midway leaves the earlier state in place.
    successTween = engine::Tweens::ToVector3([t] { return t->localScale; },
                                             [t](Vector3 s) { t->localScale = s; },
                                             Vector3(1.2f, 1.2f, 1.2f), 0.1f)
                       .SetEase(engine::Ease::Linear)
                       .SetLoops(2, engine::LoopType::Yoyo)
                       .SetAutoKill(false)
                       .SetTarget(gameObject())
                       .OnComplete([this] { SetState(GridState::Success, false); });
}
