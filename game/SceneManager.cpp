/*
 * Switches between the home and puzzle screens through one process-wide object. Opening leaves the
 * home screen active beneath the puzzle screen until HideHomeScreen runs. Closing settles the
 * board first, then swaps the screens back. Handles and callbacks may be empty, and a step whose
 * target is empty is skipped.
 */
#include "game/SceneManager.h"

#include "engine/core/GameObject.h"
#include "game/DailyChallenge.h"
#include "game/GameScene.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "puzzle/FillManager.h"
#include "puzzle/IdiomManager.h"

SceneManager* SceneManager::Instance() {
    static SceneManager instance;
    return &instance;
}

void SceneManager::OpenFillGameScene() {
    if (levelOpened) levelOpened();
    if (puzzleScreen) puzzleScreen->SetActive(true);
    if (GameScene* scene = gameScene.Get()) scene->Init();
}

void SceneManager::CloseFillGameScene() {
    // A level solved moments ago may still be waiting for its level-end window; the
    // player keeps it: it is paid and counted now.
    FillManager* fill = FillManager::Instance;
    DailyChallenge* daily = DailyChallenge::Instance();
    // Read once up front, so that Complete cannot affect the later choice to call Leave.
    const bool dailyBoard = daily && daily->IsPlaying();
    if (fill && fill->TakeUnraisedLevelEnd()) {
        if (dailyBoard)
            daily->Complete();
        else if (Main* main = Main::instance)
            main->PayLevel(fill->board ? fill->board->GetWordsCount() : 0);
    }
    if (dailyBoard) daily->Leave();
    if (homeReturned) homeReturned();
    if (homeScreen) homeScreen->SetActive(true);
    if (puzzleScreen) puzzleScreen->SetActive(false);
    if (MainScene* scene = mainScene.Get()) scene->Show();
}

void SceneManager::HideHomeScreen() {
    // If the player went home during the slide-in, the puzzle screen is inactive and the home
    // screen must stay visible.
    if (homeScreen && puzzleScreen && puzzleScreen->activeSelf()) homeScreen->SetActive(false);
}

// Drops both callbacks along with the handles.
void SceneManager::Clear() {
    *this = SceneManager();
}
