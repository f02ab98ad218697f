/*
 * Runs an opening of the puzzle screen: Init wires the buttons once, starts a board, moves the
 * panels to their offset positions and launches the Entry routine that slides them back.
 * StartFillingGame picks between the daily board and the stored level, and also serves replays.
 * Rest positions are captured on the first opening and shared by EntrySetup and Entry.
 */
#include "game/GameScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/DailyChallenge.h"
#include "game/Main.h"
#include "game/SceneManager.h"
#include "puzzle/FillManager.h"
#include "config/GameplayConstants.h"
#include "puzzle/IdiomManager.h"

void GameScene::Init() {
    // Listeners are added on the first opening only; adding them again would make one press act
    // several times.
    if (!isInit) {
        isInit = true;
        if (IdiomManager::Instance) IdiomManager::Instance->Init();
        if (Again) Again->onClick.AddListener([this] { AgainHandler(); });
        if (Home) Home->onClick.AddListener([] { SceneManager::Instance()->CloseFillGameScene(); });
        wait = kFirstWait;
    } else {
        wait = kLaterWait;
    }
    StartFillingGame();
    EntrySetup();
    StartRoutine(Entry());
}

void GameScene::StartFillingGame() {
    // The daily board leaves the stored level and the ad bubble's turn alone.
    if (DailyChallenge* daily = DailyChallenge::Instance(); daily && daily->IsPlaying()) {
        if (Level) Level->text = DailyChallenge::kTitle;
        // DailyChallenge keeps the board it made, so a replay lays out the same one. When this is
        // null nothing is started, and DailyChallenge::Play closes the screen again.
        const LevelData* board = daily->MakeBoard();
        if (IdiomManager::Instance && board)
            IdiomManager::Instance->PlayLevel(*board, "Daily board " + daily->BoardDay().Text());
        return;
    }
    if (GameplayConstants::nextLevel) {
        // Cleared before the hook is called, so one completed level gives one bubble and a replay
        // gives none.
        GameplayConstants::nextLevel = false;
        if (Main::instance && Main::instance->hooks.showAdBubble)
            Main::instance->hooks.showAdBubble();
    }
    const int real = Main::instance ? Main::instance->reallevelId : 1;
    if (Level) Level->text = "第" + std::to_string(real) + "关";
    if (IdiomManager::Instance) IdiomManager::Instance->LoadLevel(real);
}

void GameScene::AgainHandler() {
    FillManager* fill = FillManager::Instance;
    if (fill && !fill->CheckGameOver()) StartFillingGame();
}

void GameScene::EntrySetup() {
    engine::GameObject* panels[] = {boardPanel, trayPanel, middlePanel};
    if (!restKnown_) {
        // The rest positions are the scene's layout; a slide cut short by closing the
        // screen must not shift them.
        restKnown_ = true;
        if (boardPanel) boardRest_ = boardPanel->transform().localPosition;
        if (trayPanel) trayRest_ = trayPanel->transform().localPosition;
        if (middlePanel) middleRest_ = middlePanel->transform().localPosition;
    }
    // A slide still running from an earlier opening would keep moving the panels away from the
    // start positions set below.
    for (auto* p : panels)
        if (p) engine::Tweens::DOKill(p->transform());
    if (boardPanel)
        boardPanel->transform().localPosition = boardRest_ + engine::Vector3{0, kBoardOffset};
    if (trayPanel)
        trayPanel->transform().localPosition = trayRest_ + engine::Vector3{0, kTrayOffset};
    if (middlePanel)
        middlePanel->transform().localPosition = middleRest_ + engine::Vector3{0, kMiddleOffset};
}

engine::Routine GameScene::Entry() {
    // The panels wait at their offsets first. The home screen is hidden after 0.5 + 0.8 = 1.3 s on
    // the first opening and 1.05 s on later ones, so it stays behind the panels while they move.
    co_await engine::WaitForSeconds(wait);
    auto slide = [this](engine::GameObject* panel, engine::Vector3 rest) {
        if (!panel) return;
        engine::Tweens::DOLocalMove(panel->transform(), rest, kSlideTime).SetEase(curve);
    };
    slide(boardPanel, boardRest_);
    slide(trayPanel, trayRest_);
    slide(middlePanel, middleRest_);
    // Waits run after the frame's tweens, so the panels are at rest when this resumes.
    co_await engine::WaitForSeconds(kSlideTime);
    SceneManager::Instance()->HideHomeScreen();
}
