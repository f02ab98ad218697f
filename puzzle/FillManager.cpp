#include "puzzle/FillManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "config/GameplayConstants.h"
#include "puzzle/FillGrid.h"
#include "puzzle/Grid.h"
#include "puzzle/Idiom.h"
#include "puzzle/IdiomManager.h"
#include "puzzle/Level.h"
#include "puzzle/PinyinHint.h"
#include "puzzle/Word.h"

FillManager::FillManager() : fillTemplate(&FillGrid::Create) {}

void FillManager::Awake() {
    Instance = this;
}

void FillManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::GameObject* FillManager::TrayParent() {
    return fillLayout ? fillLayout->gameObject() : gameObject();
}

void FillManager::Init() {
    fillNodes.clear();
    selectedGrids.clear();
    curSelectedGrids = nullptr;
    waitOver = GameplayConstants::EndGamePopupDelay;
    if (!rect) rect = &transform();
    if (fillLayout) {
        const engine::Vector2 screen = engine::Canvas::ScreenSize();
        const int columns = std::max(1, fillLayout->constraintCount);
        // Short, wide screens give the tray three rows of height; tall ones fill the width.
        const float size = screen.x > 0 && screen.y / screen.x <= 1.35f
                               ? rect->sizeDelta.y / 3
                               : rect->sizeDelta.x / static_cast<float>(columns);
        fillLayout->cellSize = {size - 5, size - 5};
    }
}

void FillManager::CreatWaitSelected(std::vector<int>& indices) {
    // The level before may still be pulsing cells or waiting for its end; none of that
    // may reach the level built now.
    StopAllRoutines();
    ++levelStamp_;
    levelEndStarted_ = false;
    if (fillLayout) fillLayout->SetEnabled(true);
    if (hooks.levelReset) hooks.levelReset();
    curSelectedGrids = nullptr;
    for (FillGrid* tile : fillNodes) tile->Rest();
    selectedGrids.clear();

    // A uniform shuffle. (Sorting with a comparison that answers at random is not a
    // valid ordering for the standard sort and may run past the range.)
    std::reverse(indices.begin(), indices.end());
    auto& random = engine::Random::Source();
    for (size_t i = indices.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(random.Range(0, static_cast<int>(i)));
        std::swap(indices[i - 1], indices[j]);
    }

    for (int index : indices) {
        Grid* cell = board ? board->GetGridForIndex(index) : nullptr;
        if (!cell) continue;
        selectedGrids.push_back(cell);
        FillGrid* tile = GetFillGrid();
        tile->OnFill(cell->id, cell->wordChar, cell->wordCharTraditional);
        cell->onTapped = [this](Grid& tapped) { OnBlankTapped(tapped); };
        cell->OnBlank();
    }
    if (pinyinHint) pinyinHint->BeginLevel(selectedGrids);
    if (gameObject()->activeInHierarchy()) StartRoutine(DisableLayoutLater());
}

engine::Routine FillManager::DisableLayoutLater() {
    co_await engine::WaitForSeconds(0.2f);
    // The tiles keep their places while some of them are hidden.
    if (fillLayout) fillLayout->SetEnabled(false);
}

FillGrid* FillManager::GetFillGrid() {
    for (FillGrid* tile : fillNodes) {
        if (!tile->isUsed) {
            tile->gameObject()->SetActive(true);
            return tile;
        }
    }
    FillGrid* tile = fillTemplate(TrayParent());
    tile->onTapped = [this](FillGrid& tapped) { OnFillHandler(&tapped); };
    tile->gameObject()->SetActive(true);
    fillNodes.push_back(tile);
    return tile;
}

void FillManager::StartFill() {
    gameOver = false;
    levelEndStarted_ = false;
    fillNum = 1;
    SortByDistance();
    NextFill();
}

void FillManager::SortByDistanceFrom(float x, float y) {
    auto dist2 = [x, y](const Grid* g) {
        const float dx = static_cast<float>(g->indexX) - x;
        const float dy = static_cast<float>(g->indexY) - y;
        return dx * dx + dy * dy;
    };
    std::sort(selectedGrids.begin(), selectedGrids.end(), [&](const Grid* a, const Grid* b) {
        const float da = dist2(a), db = dist2(b);
        if (da != db) return da < db;
        return a->id < b->id;
    });
}

void FillManager::SortByDistance() {
    if (curSelectedGrids)
        SortByDistanceFrom(static_cast<float>(curSelectedGrids->indexX),
                           static_cast<float>(curSelectedGrids->indexY));
    else
        SortByDistanceFrom(-4, 4);
}

void FillManager::NextFill() {
    if (!curSelectedGrids)
        curSelectedGrids = selectedGrids.empty() ? nullptr : selectedGrids.front();
    else
        curSelectedGrids = GetNextNode(curSelectedGrids);
    if (curSelectedGrids) curSelectedGrids->SetState(GridState::Selection, false);
}

Grid* FillManager::GetNextNode(Grid* cell) {
    auto open = [cell](const Grid* g) { return g != cell && g->isSpaceGrid && !g->isRight; };
    // 1. Another open blank of the same idioms.
    for (Idiom* idiom : cell->idioms)
        for (Grid* g : idiom->grids)
            if (open(g)) return g;
    // 2. An open blank of an idiom crossing the first idiom.
    if (!cell->idioms.empty()) {
        Idiom* first = cell->idioms.front();
        const int firstId = first->wordData ? first->wordData->id : -1;
        for (Grid* crossing : first->grids) {
            if (crossing->idioms.size() <= 1) continue;
            for (Idiom* other : crossing->idioms) {
                if ((other->wordData ? other->wordData->id : -1) == firstId) continue;
                for (Grid* g : other->grids)
                    if (open(g)) return g;
            }
        }
    }
    // 3. The nearest pending blank, or the first pending blank of its idiom when that
    // idiom has several blanks.
    if (selectedGrids.empty()) return nullptr;
    SortByDistanceFrom(static_cast<float>(cell->indexX), static_cast<float>(cell->indexY));
    Grid* nearest = selectedGrids.front();
    if (nearest->idioms.size() == 1 && nearest->idioms.front()->selectedChars.size() > 1) {
        for (Grid* g : nearest->idioms.front()->grids)
            if (std::find(selectedGrids.begin(), selectedGrids.end(), g) != selectedGrids.end())
                return g;
    }
    return nearest;
}

void FillManager::OnFillHandler(FillGrid* tile) {
    // After a hint has used a tile that sat in another blank, a spare tile can stay in
    // the tray with nothing left to fill.
    if (!tile || !curSelectedGrids || !curSelectedGrids->isSpaceGrid) return;
    const int r = engine::Random::Range(0, 100);
    if (r <= GameplayConstants::LevelFill && hooks.checkRedPacket) hooks.checkRedPacket();
    PlaceTile(*curSelectedGrids, *tile);
}

void FillManager::PlaceTile(Grid& cell, FillGrid& tile) {
    ShowFillGrid(tile.id, false);
    const int returned = cell.SetFill(tile.id, tile.wordChar, tile.wordCharTraditional);
    if (returned != -1) ShowFillGrid(returned, true);
    const FillVerdict verdict = cell.AttemptFill();
    for (Idiom* idiom : verdict.solved) {
        if (hooks.idiomSolved) hooks.idiomSolved(*idiom);
        for (Grid* g : idiom->grids) SelectedGridsRemoveAt(g);
        FillSuccess(idiom->grids);
    }
    if (verdict.stands) {
        NextFill();
    } else {
        cell.SetState(GridState::Fail, false);
        if (hooks.tileWrong) hooks.tileWrong(cell);
        ErrorTips();
    }
}

void FillManager::OnBlankTapped(Grid& cell) {
    const int returned = cell.RestFill();
    if (returned != -1) ShowFillGrid(returned, true);
    ChangeSelected(&cell);
}

void FillManager::ChangeSelected(Grid* cell) {
    if (!cell) return;
    if (cell != curSelectedGrids) {
        if (Grid* previous = curSelectedGrids) {
            if (previous->fillId == -1) {
                previous->SetState(GridState::Alternative, false);
            } else if (previous->state == GridState::Fail) {
                if (previous->back) previous->back->SetEnabled(false);
            } else {
                previous->SetState(GridState::WaitInspection, false);
            }
        }
        curSelectedGrids = cell;
    }
    cell->SetState(GridState::Selection, true);
}

void FillManager::ShowFillGrid(int id, bool state) {
    // Free tiles also read id 0 (cell 0 is a real cell): only the level's tiles count.
    for (FillGrid* tile : fillNodes)
        if (tile->isUsed && tile->id == id) tile->gameObject()->SetActive(state);
}

void FillManager::SelectedGridsRemoveAt(Grid* cell) {
    auto it = std::find(selectedGrids.begin(), selectedGrids.end(), cell);
    if (it != selectedGrids.end()) selectedGrids.erase(it);
}

void FillManager::ErrorTips() {
    const std::vector<Grid*> pending = selectedGrids;
    for (Grid* g : pending)
        if (g->state == GridState::Fail) g->FailAnimation();
}

void FillManager::FillSuccess(const std::vector<Grid*>& grids) {
    ErrorTips();
    if (gameObject()->activeInHierarchy()) StartRoutine(SuccessRoutine(grids));
}

engine::Routine FillManager::SuccessRoutine(std::vector<Grid*> grids) {
    for (Grid* g : grids) {
        co_await engine::WaitForSeconds(0.1f);
        g->SuccessAnimation();
        if (hooks.cellPulse) hooks.cellPulse(*g);
    }
    if (!grids.empty() && hooks.flyCoins) {
        hooks.flyCoins(*grids.back(), [self = engine::Ref<FillManager>(this), stamp = levelStamp_] {
            FillManager* fill = self.Get();
            if (fill && fill->levelStamp_ == stamp) fill->CheckOver();
        });
    }
}

int FillManager::IdiomCount() const {
    return board ? board->GetWordsCount() : 0;
}

void FillManager::CheckOver() {
    fillNum += 1;
    const int idioms = IdiomCount();
    // Coins keep landing after the count is reached: the level end starts once, at the
    // count, so a later coin cannot start a second one after the next level began.
    if (idioms > 0 && fillNum >= 4 * idioms && !levelEndStarted_ &&
        gameObject()->activeInHierarchy()) {
        levelEndStarted_ = true;
        StartRoutine(GameOverRoutine());
    }
}

engine::Routine FillManager::GameOverRoutine() {
    co_await engine::WaitForSeconds(waitOver);
    if (gameOver) co_return;
    gameOver = true;
    const int stamp = levelStamp_;
    auto whenClosed = [self = engine::Ref<FillManager>(this), stamp] {
        FillManager* fill = self.Get();
        if (fill && fill->levelStamp_ == stamp) fill->GameOverHandler();
    };
    if (!hooks.checkRedPacketNew || !hooks.checkRedPacketNew(whenClosed)) GameOverHandler();
}

void FillManager::GameOverHandler() {
    if (!hooks.levelComplete) return;
    const Level* level = board ? board->GetLevel() : nullptr;
    hooks.levelComplete(level ? level->idioms : std::vector<std::shared_ptr<Idiom>>{});
}

bool FillManager::TakeUnraisedLevelEnd() {
    if (gameOver || !board || !board->GetLevel() || !CheckGameOver()) return false;
    gameOver = true;
    StopAllRoutines();
    return true;
}

FillGrid* FillManager::HintTile(const Grid& cell) {
    FillGrid* own = nullptr;
    for (FillGrid* tile : fillNodes)
        if (tile->isUsed && tile->id == cell.id) own = tile;
    if (!own) return nullptr;
    // A solved cell keeps its tile too, so look at every cell of the board.
    Grid* holder = nullptr;
    if (board)
        for (Grid* g : board->nodes)
            if (g != &cell && g->fillId == own->id) holder = g;
    if (!holder) return own;
    // Another cell with the same character holds the tile rightly: a tray tile with
    // that character serves here, so no tile shows in two cells.
    if (holder->isRight) {
        for (FillGrid* tile : fillNodes)
            if (tile->isUsed && tile->gameObject()->activeSelf() && tile->wordChar == cell.wordChar)
                return tile;
    }
    if (!holder->isSpaceGrid) return nullptr;  // solved: its tile stays
    // Otherwise that blank gives the tile up first and becomes a blank to fill again.
    holder->RestFill();
    holder->SetState(GridState::Alternative, false);
    return own;
}

bool FillManager::Tips() {
    if (!curSelectedGrids || !curSelectedGrids->isSpaceGrid) return false;
    FillGrid* tile = HintTile(*curSelectedGrids);
    if (!tile) return false;
    OnFillHandler(tile);
    return true;
}

bool FillManager::CheckGameOver() const {
    return selectedGrids.empty();
}
