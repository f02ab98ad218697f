#include "game/DailyChallenge.h"

#include <chrono>

#include "engine/core/Log.h"
#include "game/CoinsSystem.h"
#include "game/Main.h"
#include "game/SceneManager.h"
#include "puzzle/DailyBoard.h"
#include "puzzle/Generator.h"
#include "puzzle/IdiomManager.h"
#include "tracking/DataTrackingManager.h"
#include "ui/TipsManager.h"

namespace {

DailyChallenge* instance = nullptr;

std::function<DailyDate()>& TodayOverride() {
    static std::function<DailyDate()> today;
    return today;
}

}  // namespace

DailyChallenge* DailyChallenge::Instance() {
    return instance;
}

DailyDate DailyChallenge::Today() {
    if (const auto& today = TodayOverride()) return today();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return DailyDate::Local(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void DailyChallenge::SetToday(std::function<DailyDate()> today) {
    TodayOverride() = std::move(today);
}

void DailyChallenge::Awake() {
    instance = this;
    record_ = DailyRecord::Load();
}

void DailyChallenge::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool DailyChallenge::Play() {
    // The home screen stays under the puzzle screen while it slides in: a second press
    // there must not restart the board, nor swap a level being entered for it.
    SceneManager* screens = SceneManager::Instance();
    if (screens->puzzleScreen && screens->puzzleScreen->activeSelf()) return false;
    const DailyDate today = Today();
    if (board_ && boardDay_ != today) board_.reset();
    boardDay_ = today;
    playing_ = true;
    // The idiom table wakes with the puzzle screen, so the board is grown as the
    // screen starts it (MakeBoard); without one the screen closes again.
    screens->OpenFillGameScene();
    if (!board_) {
        screens->CloseFillGameScene();
        if (auto* tips = TipsManager::Instance()) tips->ShowTips(kUnavailableTip);
        return false;
    }
    if (auto* tracking = DataTrackingManager::Instance())
        tracking->trackEvent("DailyBoard", DataTrackingManager::Params{{"date", today.Text()}},
                             std::nullopt);
    return true;
}

const LevelData* DailyChallenge::MakeBoard() {
    if (!board_) {
        IdiomManager* boardOwner = IdiomManager::Instance;
        if (boardOwner && boardOwner->Generator)
            board_ = DailyBoard::Make(boardOwner->Generator->wordsList, boardDay_);
        else
            engine::Log::Error("Daily board " + boardDay_.Text() +
                               ": no idiom table to grow it from");
    }
    return board_ ? &*board_ : nullptr;
}

int DailyChallenge::Complete() {
    if (!playing_) return 0;
    if (!record_.Claim(boardDay_)) return 0;
    Main* main = Main::instance;
    if (main && main->coinsSystem) main->coinsSystem->BuyCoins(kReward);
    return kReward;
}

void DailyChallenge::Leave() {
    playing_ = false;
}

bool DailyChallenge::PlayedToday() const {
    return !record_.CanReward(Today());
}

int DailyChallenge::StreakToday() const {
    return record_.StreakOn(Today());
}
