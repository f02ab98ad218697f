#include "app/Autoplay.h"

#include <cstdint>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "config/GameplayConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/CoinsSystem.h"
#include "game/GameScene.h"
#include "game/HomeScene.h"
#include "game/LivesSystem.h"
#include "game/LoginScene.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/SceneManager.h"
#include "puzzle/FillGrid.h"
#include "puzzle/FillManager.h"
#include "puzzle/Grid.h"
#include "puzzle/IdiomManager.h"
#include "puzzle/Level.h"
#include "redpacket/RedEnvelopeManager.h"
#include "ui/UIManager.h"
#include "ui/windows/ADBubble.h"
#include "ui/windows/ADBubbleManager.h"
#include "ui/windows/AdBubbleWindow.h"
#include "ui/windows/BuyBoosterButton.h"
#include "ui/windows/CongratulationsWindow.h"
#include "ui/windows/DesktopAdOverlay.h"
#include "ui/windows/BuyLivesWindow.h"
#include "ui/windows/GameEndWindow.h"
#include "ui/windows/UpgradeWindow.h"

namespace {

bool Shown(const engine::GameObject* go) {
    return go && go->activeInHierarchy();
}

// The red-envelope panel that waits at a level's end, when one is on show.
RedEnvelopeManager* WaitingEnvelope() {
    RedEnvelopeManager* red = RedEnvelopeManager::Instance();
    return red && Shown(red->ui.waitOpen.Get()) && !Shown(red->ui.haveOpen.Get()) ? red : nullptr;
}

GameEndWindow* OpenLevelEnd() {
    UIManager* ui = UIManager::Instance();
    auto* window =
        ui ? dynamic_cast<GameEndWindow*>(ui->GetWindow(WindowType::GameEndWindow)) : nullptr;
    return window && Shown(window->gameObject()) ? window : nullptr;
}

WindowBase* OpenWindow(WindowType type) {
    UIManager* ui = UIManager::Instance();
    WindowBase* window = ui ? ui->GetWindow(type) : nullptr;
    return window && Shown(window->gameObject()) ? window : nullptr;
}

// A tray tile of the level, on screen, carrying (or not carrying) `character`.
FillGrid* FindTile(FillManager& fill, const std::string& character, bool matching) {
    for (FillGrid* tile : fill.fillNodes)
        if (tile->isUsed && Shown(tile->gameObject()) && (tile->wordChar == character) == matching)
            return tile;
    return nullptr;
}

}  // namespace

void Autoplay::Start() {
    // Lives come back on the game clock for the run, counted from the wall clock now.
    const std::int64_t wallStart = LivesSystem::Now();
    const double gameStart = engine::Time::time();
    LivesSystem::SetClock([wallStart, gameStart] {
        return wallStart + static_cast<std::int64_t>((engine::Time::time() - gameStart) * 1000.0);
    });
    StartRoutine(Run());
}

void Autoplay::OnDestroy() {
    LivesSystem::SetClock({});
    if (savedTimeScale_ >= 0) world().time().timeScale = savedTimeScale_;
}

void Autoplay::Line(const std::string& text) {
    std::ostream& o = out ? *out : std::cout;
    o << text << std::endl;
}

void Autoplay::Fail(const std::string& why) {
    Line("autoplay: stopped after " + std::to_string(played) + " levels: " + why);
    engine::Log::Error("autoplay: " + why);
    exitCode = 1;
    finished = true;
    engine::Application::Quit();
}

engine::Routine Autoplay::CloseAds() {
    engine::Ref<DesktopAdOverlay> ads(world().FindObjectOfType<DesktopAdOverlay>());
    while (ads && ads->IsFullScreenOpen()) {
        // Named first: a capturing lambda inside the co_await operand is destroyed twice.
        auto closable = [ads] {
            return !ads || !ads->IsFullScreenOpen() || Shown(ads->closeButton->gameObject());
        };
        co_await engine::WaitUntil(closable);
        if (ads && ads->IsFullScreenOpen())
            engine::EventSystem::ClickObject(ads->closeButton->gameObject());
        co_await engine::WaitForSeconds(tapInterval);
    }
}

engine::Routine Autoplay::Tap(engine::GameObject* object) {
    co_await CloseAds();
    if (object) engine::EventSystem::ClickObject(object);
    co_await engine::WaitForSeconds(tapInterval);
}

engine::Routine Autoplay::Run() {
    // Boot screen: tick the privacy box, press play, wait for the main scene.
    co_await engine::WaitUntil(
        [] { return engine::World::Current()->FindObjectOfType<HomeScene>() || Main::instance; });
    if (HomeScene* boot = world().FindObjectOfType<HomeScene>()) {
        co_await engine::NextFrame{};
        if (boot->privacyToggle && !boot->privacyToggle->isOn())
            co_await Tap(boot->privacyToggle->gameObject());
        if (boot->playButton) co_await Tap(boot->playButton->gameObject());
    }
    // The main scene loads on a worker thread, which fast-stepped game time can outrun
    // many times over: the deadline is on the real-time clock.
    const double bootDeadline = engine::Time::realtimeSinceStartup() + kBootTimeout;
    co_await engine::WaitUntil([bootDeadline] {
        return (Main::instance && SceneManager::Instance()->mainScene) ||
               engine::Time::realtimeSinceStartup() > bootDeadline;
    });
    if (!Main::instance) {
        Fail("the main scene did not load");
        co_return;
    }
    co_await engine::WaitForSeconds(0.5f);

    // Consent panel, when shown.
    if (LoginScene* login = world().FindObjectOfType<LoginScene>()) {
        engine::GameObject* panel = login->panel ? login->panel : login->gameObject();
        // A splash ad can open over the panel between two taps and take one of them
        // (a returning player's stored ad settings show it at once): tap again.
        for (int attempt = 0; attempt < 3 && Shown(panel); ++attempt) {
            if (login->privacyToggle && !login->privacyToggle->isOn())
                co_await Tap(login->privacyToggle->gameObject());
            if (login->confirmButton) co_await Tap(login->confirmButton->gameObject());
        }
        if (Shown(panel)) {
            Fail("the consent panel did not close");
            co_return;
        }
    }

    MainScene* home = SceneManager::Instance()->mainScene.Get();
    if (!home || !home->start) {
        Fail("no home screen");
        co_return;
    }
    // A promotion due from an earlier run opens over the home screen at start: it is
    // taken first, and taking it starts the next level.
    co_await engine::WaitForSeconds(0.5f);
    if (OpenWindow(WindowType::UpgradeWindow)) {
        bool promoted = false;
        co_await TakePromotion(promoted);
        if (!promoted) co_return;  // Fail() already reported
    } else {
        co_await Tap(home->start->gameObject());
    }
    if (!Shown(SceneManager::Instance()->puzzleScreen.Get()) &&
        Main::instance->livesSystem->lives() <= 0) {
        // "体力不足": wait for a life on the home screen, then start again.
        bool alive = false;
        co_await WaitForLife(alive, Main::instance->reallevelId);
        if (!alive) co_return;  // Fail() already reported
        co_await Tap(home->start->gameObject());
    }
    if (!Shown(SceneManager::Instance()->puzzleScreen.Get())) {
        Fail("the start button did not open the puzzle screen (lives: " +
             std::to_string(Main::instance->livesSystem->lives()) + ")");
        co_return;
    }

    for (int n = 0; n < levels; ++n) {
        bool ok = false;
        co_await PlayLevel(ok, n + 1 == levels);
        if (!ok) co_return;  // Fail() already reported
    }
    std::string waits;
    if (livesWaited_ > 0)
        waits = " (waited " + std::to_string(static_cast<long long>(secondsWaited_)) +
                " s of game time for " + std::to_string(livesWaited_) +
                (livesWaited_ == 1 ? " life)" : " lives)");
    Line("autoplay: " + std::to_string(played) + " levels" + waits);
    finished = true;
    engine::Application::Quit();
}

engine::Routine Autoplay::PlayLevel(bool& ok, bool last) {
    ok = false;
    Main* main = Main::instance;
    const int number = main->reallevelId;
    // The slide-in and the level build.
    co_await engine::WaitForSeconds(GameScene::kFirstWait + GameScene::kSlideTime + 0.1f);
    FillManager* fill = FillManager::Instance;
    IdiomManager* board = IdiomManager::Instance;
    if (!fill || !board || !board->GetLevel()) {
        Fail("level " + std::to_string(number) + " did not load");
        co_return;
    }
    const int idioms = board->GetWordsCount();
    const int blanks = static_cast<int>(board->GetLevel()->selectedGrids.size());
    int wrongLeft = played == 0 ? wrongTilesPerLevel : (played % 2 == 0 ? 1 : 0);
    const double deadline = engine::Time::time() + levelTimeout;

    while (!fill->CheckGameOver()) {
        if (engine::Time::time() > deadline) {
            Fail("level " + std::to_string(number) + " was not solved in time");
            co_return;
        }
        // The ad bubble is out: take it, as a player would (a tap meant for the board
        // may land on it as well).
        if (ADBubbleManager* bubbles = ADBubbleManager::Instance())
            if (bubbles->startMove && bubbles->adBubble && Shown(bubbles->adBubble->gameObject())) {
                co_await Tap(bubbles->adBubble->gameObject());
                continue;
            }
        // The bubble's window is open: take the reward.
        if (auto* bubble = dynamic_cast<AdBubbleWindow*>(OpenWindow(WindowType::AdBubbleWindow))) {
            co_await engine::WaitForSeconds(0.6f);
            co_await Tap(bubble->CloseBtn ? bubble->CloseBtn->gameObject() : nullptr);
            co_await engine::WaitForSeconds(0.3f);
            continue;
        }
        Grid* cur = fill->curSelectedGrids;
        if (!cur || !cur->isSpaceGrid || cur->fillId != -1) {
            // Take a wrong tile back out, or pick an open blank.
            Grid* target = nullptr;
            for (Grid* g : fill->selectedGrids)
                if (g->fillId != -1 && !g->isRight) target = g;
            if (!target)
                for (Grid* g : fill->selectedGrids)
                    if (g->fillId == -1) target = g;
            if (!target) {
                co_await engine::NextFrame{};
                continue;
            }
            co_await Tap(target->gameObject());
            continue;
        }
        if (wrongLeft > 0) {
            if (FillGrid* wrong = FindTile(*fill, cur->wordChar, false)) {
                --wrongLeft;
                co_await Tap(wrong->gameObject());
                continue;
            }
            wrongLeft = 0;
        }
        if (!hintUsed_ && BuyBoosterButton::Amount() > 0) {
            if (BuyBoosterButton* hint = world().FindObjectOfType<BuyBoosterButton>()) {
                hintUsed_ = true;
                co_await Tap(hint->gameObject());
                continue;
            }
        }
        FillGrid* right = FindTile(*fill, cur->wordChar, true);
        if (!right) {
            // The right tile sits in another blank as a wrong guess: take it back out.
            Grid* holder = nullptr;
            for (Grid* g : fill->selectedGrids)
                if (g->fillId != -1 && !g->isRight) holder = g;
            if (!holder) {
                Fail("no tile for the current blank of level " + std::to_string(number));
                co_return;
            }
            co_await Tap(holder->gameObject());
            continue;
        }
        co_await Tap(right->gameObject());
    }

    // Coins fly, the level ends; a red envelope may wait before the window drops in.
    auto levelEndOrEnvelope = [deadline] {
        return OpenLevelEnd() || WaitingEnvelope() || engine::Time::time() > deadline;
    };
    co_await engine::WaitUntil(levelEndOrEnvelope);
    if (RedEnvelopeManager* red = WaitingEnvelope()) co_await AnswerEnvelope(*red);
    auto levelEnd = [deadline] { return OpenLevelEnd() || engine::Time::time() > deadline; };
    co_await engine::WaitUntil(levelEnd);
    GameEndWindow* end = OpenLevelEnd();
    if (!end) {
        Fail("the level-end window of level " + std::to_string(number) + " did not open");
        co_return;
    }
    co_await engine::WaitForSeconds(GameEndWindow::kDropTime + GameEndWindow::kFanTime + 0.3f);
    ++played;
    Line("level " + std::to_string(number) + ": " + std::to_string(idioms) + " idioms, " +
         std::to_string(blanks) + " blanks, coins " + std::to_string(main->coinsSystem->coins()) +
         ", lives " + std::to_string(main->livesSystem->lives()));

    if (OpenWindow(WindowType::UpgradeWindow)) {
        co_await TakePromotion(ok);
        co_return;
    }
    if (end->Next) co_await Tap(end->Next->gameObject());
    // After the last level the run is over: no need to wait for the next one's life.
    if (OpenWindow(WindowType::BuyLivesWindow) && !last) {
        bool alive = false;
        co_await WaitForLife(alive, main->reallevelId);
        if (!alive) co_return;  // Fail() already reported
        if (end->Next) co_await Tap(end->Next->gameObject());
        if (OpenWindow(WindowType::BuyLivesWindow)) {
            Fail("level " + std::to_string(main->reallevelId) + " did not start with a life");
            co_return;
        }
    }
    ok = true;
}

engine::Routine Autoplay::TakePromotion(bool& ok) {
    ok = false;
    auto* promotion = dynamic_cast<UpgradeWindow*>(OpenWindow(WindowType::UpgradeWindow));
    if (promotion && promotion->ConfirmBtn) co_await Tap(promotion->ConfirmBtn->gameObject());
    MainScene* home = SceneManager::Instance()->mainScene.Get();
    co_await engine::WaitForSeconds(0.3f);
    if (!home || OpenWindow(WindowType::UpgradeWindow) ||
        Shown(SceneManager::Instance()->puzzleScreen.Get())) {
        Fail("the promotion window did not lead back to the home screen");
        co_return;
    }
    if (home->Upgrade && Shown(home->Upgrade->gameObject())) {
        co_await Tap(home->Upgrade->gameObject());
        // The celebration plays before its confirm button has grown in.
        co_await engine::WaitForSeconds(3.0f);
        if (auto* party =
                dynamic_cast<CongratulationsWindow*>(OpenWindow(WindowType::CongratulationsWindow)))
            if (party->ConfirmBtn) co_await Tap(party->ConfirmBtn->gameObject());
        co_await engine::WaitForSeconds(0.3f);
    }
    if (home->start) co_await Tap(home->start->gameObject());
    if (!Shown(SceneManager::Instance()->puzzleScreen.Get()) &&
        Main::instance->livesSystem->lives() <= 0) {
        bool alive = false;
        co_await WaitForLife(alive, Main::instance->reallevelId);
        if (!alive) co_return;  // Fail() already reported
        if (home->start) co_await Tap(home->start->gameObject());
    }
    if (!Shown(SceneManager::Instance()->puzzleScreen.Get())) {
        Fail("no life left for level " + std::to_string(Main::instance->reallevelId));
        co_return;
    }
    ok = true;
}

engine::Routine Autoplay::WaitForLife(bool& ok, int number) {
    ok = false;
    LivesSystem* lives = Main::instance->livesSystem;
    auto* window = dynamic_cast<BuyLivesWindow*>(OpenWindow(WindowType::BuyLivesWindow));
    const double start = engine::Time::time();
    // The video refills every life when one is available; the window then closes.
    if (window && window->ADRecover) {
        co_await Tap(window->ADRecover->gameObject());
        const double videoDeadline = engine::Time::time() + kVideoTimeout;
        auto settled = [lives, videoDeadline] {
            return lives->lives() > 0 || !OpenWindow(WindowType::BuyLivesWindow) ||
                   engine::Time::time() > videoDeadline;
        };
        co_await engine::WaitUntil(settled);
    }
    if (OpenWindow(WindowType::BuyLivesWindow) && window && window->closeBtn)
        co_await Tap(window->closeBtn->gameObject());
    // Otherwise the countdown brings the next life; a little over one period is the most
    // it can take.
    const double deadline = engine::Time::time() + GameplayConstants::timeToNextLife * 1.5 + 10;
    auto arrived = [lives, deadline] {
        return lives->lives() > 0 || engine::Time::time() > deadline;
    };
    // Nothing happens on screen meanwhile: the game clock runs kWaitTimeScale times
    // faster, so a run does not spend minutes of frames on the wait. Waits and the
    // countdown keep absolute deadlines on that clock, so they stay exact to a frame.
    savedTimeScale_ = world().time().timeScale;
    world().time().timeScale = kWaitTimeScale;
    co_await engine::WaitUntil(arrived);
    world().time().timeScale = savedTimeScale_;
    savedTimeScale_ = -1;
    if (lives->lives() <= 0) {
        Fail("no life came back for level " + std::to_string(number));
        co_return;
    }
    ++livesWaited_;
    secondsWaited_ += engine::Time::time() - start;
    ok = true;
}

engine::Routine Autoplay::AnswerEnvelope(RedEnvelopeManager& red) {
    engine::Ref<RedEnvelopeManager> ref(&red);
    // The installation's first envelope is free: open it and close the result. Later
    // ones would need a video, so the panel is closed once its close button shows.
    if (!engine::Settings::HasKey(RedEnvelopeManager::FirstOpenKey) && red.ui.waitOpenClickButton) {
        co_await engine::WaitForSeconds(RedEnvelopeManager::showAnimDuration);
        RedEnvelopeManager* shown = ref.Get();
        if (!shown || !shown->ui.waitOpenClickButton) co_return;
        co_await Tap(shown->ui.waitOpenClickButton->gameObject());
        // The answer comes over the network, in wall-clock time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto answered = [ref, giveUp] {
            RedEnvelopeManager* m = ref.Get();
            return !m || Shown(m->ui.haveOpen.Get()) || !m->isOpenPending ||
                   std::chrono::steady_clock::now() > giveUp;
        };
        co_await engine::WaitUntil(answered);
        RedEnvelopeManager* m = ref.Get();
        if (m && Shown(m->ui.haveOpen.Get())) {
            Line("red envelope: opened " +
                 RedEnvelopeManager::PlainDecimal(m->gcCash ? m->gcCash->redMoney : 0) +
                 ", balance " + RedEnvelopeManager::PlainDecimal(m->GetPlayerMoney()));
            co_await engine::WaitForSeconds(RedEnvelopeManager::showAnimDuration);
            if (m->ui.haveOpen) co_await Tap(m->ui.haveOpen->Find("Close"));
            co_return;
        }
        Line("red envelope: not opened");
    }
    auto closeShown = [ref] {
        RedEnvelopeManager* m = ref.Get();
        return !m || !Shown(m->ui.waitOpen.Get()) || Shown(m->ui.waitOpenClose.Get());
    };
    co_await engine::WaitUntil(closeShown);
    if (RedEnvelopeManager* m = ref.Get(); m && Shown(m->ui.waitOpen.Get())) {
        Line("red envelope: closed");
        co_await Tap(m->ui.waitOpenClose.Get());
    }
}
