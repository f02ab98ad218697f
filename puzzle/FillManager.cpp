#include "puzzle/FillManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "fx/GoldMoveManager.h"
#include "puzzle/FillGrid.h"
#include "config/GameplayConstants.h"
#include "puzzle/Grid.h"
#include "puzzle/Idiom.h"
#include "puzzle/IdiomManager.h"
#include "puzzle/Level.h"
#include "puzzle/Word.h"
#include "puzzle/seams/RedEnvelopeManager.h"
#include "ui/UIManager.h"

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
    gameEndWindowData = std::make_unique<GameEndWindowData>();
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
    if (fillLayout) fillLayout->SetEnabled(true);
    if (GoldMoveManager* gold = GoldMoveManager::Instance()) gold->RestData();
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

    IdiomManager* board = IdiomManager::Instance;
    for (int index : indices) {
        Grid* cell = board ? board->GetGridForIndex(index) : nullptr;
        if (!cell) continue;
        selectedGrids.push_back(cell);
        FillGrid* tile = GetFillGrid();
        tile->OnFill(cell->id, cell->wordChar);
        cell->OnBlank();
    }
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
    tile->gameObject()->SetActive(true);
    fillNodes.push_back(tile);
    return tile;
}

void FillManager::StartFill() {
    gameOver = false;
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
    if (r <= GameplayConstants::LevelFill) RedEnvelopeManager::Instance()->CheckRedPacket();
    ShowFillGrid(tile->id, false);
    Grid* cell = curSelectedGrids;
    cell->SetFill(tile->id, tile->wordChar);
    if (cell->AttemptFill()) {
        NextFill();
    } else {
        cell->SetState(GridState::Fail, false);
        ErrorTips();
    }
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
    }
    if (!grids.empty())
        if (GoldMoveManager* gold = GoldMoveManager::Instance())
            gold->GoldMove(grids.back()->gameObject());
}

void FillManager::CheckOver() {
    fillNum += 1;
    IdiomManager* board = IdiomManager::Instance;
    const int idioms = board ? board->GetWordsCount() : 0;
    // Coins keep landing after the count is reached; gameOver keeps the window to one.
    if (idioms > 0 && fillNum >= 4 * idioms && gameObject()->activeInHierarchy())
        StartRoutine(GameOverRoutine());
}

engine::Routine FillManager::GameOverRoutine() {
    co_await engine::WaitForSeconds(waitOver);
    if (gameOver) co_return;
    gameOver = true;
    if (!RedEnvelopeManager::Instance()->CheckRedPacketNew([this] { GameOverHandler(); }))
        GameOverHandler();
}

void FillManager::GameOverHandler() {
    if (!gameEndWindowData) gameEndWindowData = std::make_unique<GameEndWindowData>();
    IdiomManager* board = IdiomManager::Instance;
    gameEndWindowData->idioms = board && board->GetLevel() ? board->GetLevel()->idioms
                                                           : std::vector<std::shared_ptr<Idiom>>{};
    if (UIManager* windows = UIManager::Instance())
        windows->ShowWindow(WindowType::GameEndWindow, gameEndWindowData.get());
}

bool FillManager::Tips() {
    if (!curSelectedGrids || !curSelectedGrids->isSpaceGrid) return false;
    for (FillGrid* tile : fillNodes) {
        if (tile->isUsed && tile->id == curSelectedGrids->id) {
            // The tile may sit, wrongly, in another open blank: that blank gives it up
            // first, so one tile never shows in two cells and never comes back to the
            // tray while the hinted cell holds it.
            const std::vector<Grid*> pending = selectedGrids;
            for (Grid* other : pending) {
                if (other != curSelectedGrids && other->fillId == tile->id && !other->isRight) {
                    other->RestFill();
                    other->SetState(GridState::Alternative, false);
                }
            }
            OnFillHandler(tile);
            return true;
        }
    }
    return false;
}

bool FillManager::CheckGameOver() const {
    return selectedGrids.empty();
}
