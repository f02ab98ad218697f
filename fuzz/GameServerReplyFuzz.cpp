// The game-server front's reply dispatch, with the lucky wheel and the ranking window
// built as in the game and the game controller holding coins and wheel turns. An
// input is a list of steps, one per line; the first byte picks the step (its
// distance from '0', modulo 5):
//   0  the wheel's spin button, then the rest of the line as its reply
//   1  a ranking tab (overall or weekly by the second byte), then its reply
//   2  the rest of the line as a reply of a kind nobody handles
//   3  three and a half seconds pass: a running spin lands and pays its slice
//   4  the wheel window is closed: a running spin pays at once
// Beyond "no crash": after every step the coins, the wheel turns (kept and stored),
// the hints, the cash balance and the ranking rows are finite and not negative, and
// the wheel points at one of its slices.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "fuzz/FuzzCheck.h"
#include "game/CoinsSystem.h"
#include "game/Main.h"
#include "gamenet/GCHandler.h"
#include "gamenet/GameNetWorkManager.h"
#include "gamenet/NetworkManager.h"
#include "gamenet/PlayerMoney.h"
#include "gamenet/RankWindow.h"
#include "gamenet/WheelWindow.h"
#include "ui/windows/BuyBoosterButton.h"

using GameNet::GameNetWorkManager;
using MorvikFramework::NetworkManager;

namespace {

void Deliver(GameNetWorkManager& front, const std::string& kind, std::string_view body) {
    NetworkManager::messsageBuffer()->DecodeMsg(engine::Bytes(body.begin(), body.end()), kind);
    front.UpdateNet();
}

void CheckRows(const std::optional<RankWindow::List>& list) {
    if (!list) return;
    for (const GameNet::RankEntity& e : *list) FUZZ_CHECK(std::isfinite(e.param) && e.param >= 0);
}

void CheckState(const Main& main, const WheelWindow& wheel, const RankWindow& rank) {
    FUZZ_CHECK(main.coinsSystem->coins() >= 0);
    FUZZ_CHECK(main.wheelCount >= 0);
    FUZZ_CHECK(engine::Settings::GetInt(WheelWindow::WheelCountKey, 0) >= 0);
    FUZZ_CHECK(BuyBoosterButton::Amount() >= 0);
    const float cash = engine::Settings::GetFloat(GameNet::PlayerMoneyKey(), 0);
    FUZZ_CHECK(std::isfinite(cash) && cash >= 0);
    FUZZ_CHECK(wheel.lastResult >= 0 && wheel.lastResult < WheelWindow::kSlices);
    FUZZ_CHECK(std::isfinite(wheel.finalAngle));
    FUZZ_CHECK(wheel.countText->text.find('-') == std::string::npos);
    CheckRows(rank.rankList);
    CheckRows(rank.weekRankList);
    if (rank.selfRankText) FUZZ_CHECK(rank.selfRankText->text.find('-') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // A new world, store and windows for every input, so a failing input fails alone.
    engine::Settings::DeleteAll();
    engine::Random::Seed(7);
    GameNetWorkManager::Reset();
    GameNetWorkManager::unanswered.RemoveAllListeners();
    GameNet::GCHandler::Clear();
    auto world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
    engine::Tweens tweens;
    tweens.Attach(*world);

    Main* main = world->CreateGameObject("Main")->AddComponent<Main>();
    main->wheelCount = 3;
    auto* front = world->CreateGameObject("GameNetWorkManager")->AddComponent<GameNetWorkManager>();
    engine::GameObject* canvas = world->CreateGameObject("Canvas");
    auto* wheel = WheelWindow::Build(*world, canvas)->GetComponent<WheelWindow>();
    auto* rank = RankWindow::Build(*world, canvas)->GetComponent<RankWindow>();
    wheel->OnInit();
    rank->OnInit();
    // The video is watched at once; with no server address the request fails without
    // touching the network, the way a lost connection does.
    wheel->showRewardVideo = [](const std::string&, std::function<void()> watched) { watched(); };
    world->Step(1.0f / 60);

    std::string_view input = fuzz::Text(data, size);
    while (!input.empty()) {
        const size_t end = std::min(input.find('\n'), input.size());
        std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        if (line.empty()) continue;
        const int step = static_cast<unsigned char>(line[0] - '0') % 5;
        line.remove_prefix(1);
        switch (step) {
            case 0:
                wheel->OnTurnWheelHandle();
                Deliver(*front, GameNet::GCData_Turntable_Trigger_v2::kKind, line);
                break;
            case 1: {
                const int tab = !line.empty() && (static_cast<unsigned char>(line[0]) & 1) ? 2 : 1;
                if (!line.empty()) line.remove_prefix(1);
                rank->OpenRank(tab);
                Deliver(*front, GameNet::GCData_Rank::kKind, line);
                break;
            }
            case 2:
                Deliver(*front, "GCData_Unknown", line);
                break;
            case 3:
                world->Advance(3.5f, 0.5f);
                break;
            default:
                wheel->OnClose();
                break;
        }
        world->Step(1.0f / 60);
        CheckState(*main, *wheel, *rank);
    }

    world.reset();
    engine::World::SetCurrent(nullptr);
    GameNet::GCHandler::Clear();
    GameNetWorkManager::unanswered.RemoveAllListeners();
    return 0;
}
