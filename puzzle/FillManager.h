#pragma once
// Fill play of one level once the board has laid it out: the tray (one tile per
// blank, shuffled), the current blank, placing tapped tiles and advancing, the hint,
// and the level end (raised once, 1 s after the last counted coin lands). What it
// does to coins, sound, windows and red envelopes goes through `hooks`. Main thread;
// waits run as routines on this component (scaled time).
//
// Control runs one way: the board hands a level to fill play, fill play places tiles
// into cells and asks them to judge, cells ask their idioms; verdicts come back as
// return values and taps through the callbacks fill play gives cells and tiles.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "puzzle/FillPlayHooks.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

class FillGrid;
class Grid;
class IdiomManager;
class PinyinHint;

class FillManager : public engine::Component {
public:
    // The single instance; set when the component is created, cleared when destroyed.
    // For the layers above (the hint button); the puzzle's own classes are handed
    // their fill play.
    static inline FillManager* Instance = nullptr;

    FillPlayHooks hooks;
    IdiomManager* board = nullptr;  // the board whose level is played; set by its Init
    // Answers a hold on a blank (scene set-up; none: a hold is a tap).
    PinyinHint* pinyinHint = nullptr;

    // Makes a new tray tile under the given parent (the scene may replace it).
    std::function<FillGrid*(engine::GameObject* parent)> fillTemplate;
    std::vector<FillGrid*> fillNodes;               // every tile ever made, reused level to level
    std::vector<Grid*> selectedGrids;               // pending blanks: not yet solved
    Grid* curSelectedGrids = nullptr;               // the current blank, or none
    engine::RectTransform* rect = nullptr;          // the tray area (own rectangle by default)
    engine::GridLayoutGroup* fillLayout = nullptr;  // arranges the tiles; parent of the tiles
    bool gameOver = false;  // the level end was raised for this level
    int fillNum = 0;        // landed-coin counter that ends the level
    float waitOver = 1.0f;  // seconds from the level's end to the level-end window

    FillManager();
    void Awake() override;
    void OnDestroy() override;

    // Once, from the board's Init: lists, the wait and the tray cell size.
    void Init();
    // Builds the tray for the blanks `indices` (reordered in place, randomly: the tray
    // order and the first order of the pending blanks) and turns the cells into blanks.
    // Whatever the level before still had running (pulses, coins, its end) stops.
    void CreatWaitSelected(std::vector<int>& indices);  // "Creat" means Create
    // Starts play: the pending blank nearest the top-left corner becomes current.
    void StartFill();
    // A tray tile was tapped (or the hint chose it): into the current blank. Ignored
    // when there is no current blank.
    void OnFillHandler(FillGrid* tile);
    // A blank was tapped: a tile in it goes back to the tray and it becomes current.
    void OnBlankTapped(Grid& cell);
    // Makes `cell` the current blank.
    void ChangeSelected(Grid* cell);
    // Shows or hides the level's tiles whose id is `id`.
    void ShowFillGrid(int id, bool state);
    void SelectedGridsRemoveAt(Grid* cell);
    // An idiom was solved: shake the wrong, pulse its cells, then fly its coins.
    void FillSuccess(const std::vector<Grid*>& grids);
    // One landed coin.
    void CheckOver();
    // Places a tile with the current blank's character (its own tile unless another
    // blank rightly holds it); true when it did.
    bool Tips();
    // True when no pending blank is left.
    bool CheckGameOver() const;
    // The screen is being left: when every blank is solved but the level end has not
    // been raised yet, claims it (nothing more will be raised for this level) and
    // answers true, so the caller settles the completed level itself.
    bool TakeUnraisedLevelEnd();

    // Orders the pending blanks by distance from the current blank (or from the
    // top-left corner when there is none); equal distances by cell index.
    void SortByDistance();
    void NextFill();
    Grid* GetNextNode(Grid* cell);
    void ErrorTips();
    FillGrid* GetFillGrid();

private:
    void SortByDistanceFrom(float x, float y);
    void GameOverHandler();
    void PlaceTile(Grid& cell, FillGrid& tile);
    FillGrid* HintTile(const Grid& cell);
    int IdiomCount() const;
    engine::Routine DisableLayoutLater();
    engine::Routine SuccessRoutine(std::vector<Grid*> grids);
    engine::Routine GameOverRoutine();
    engine::GameObject* TrayParent();

    // Counts the levels built; a coin landing from an earlier level is ignored.
    int levelStamp_ = 0;
    bool levelEndStarted_ = false;
};
