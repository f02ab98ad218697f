// Screenshots of the lucky wheel (before, during and after a spin) and both ranking
// tabs, on the real packed content against a loopback game server (kept in the build
// folder's screenshots/ for people to look at).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameSession.h"
#include "tests/app/ScreenTestSupport.h"
#include "config/GameplayConstants.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/HomeScene.h"
#include "game/LoginScene.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/SceneManager.h"
#include "gamenet/GameNetWorkManager.h"
#include "gamenet/RankWindow.h"
#include "gamenet/WheelWindow.h"
#include "tests/gamenet/GameServerStub.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// Plays a game session through a list of steps and takes pictures along the way, while a stub
// server gives scripted replies. A test scripts the stub first, then appends its own steps to
// those of ToHome, which point the network manager at the stub and switch the wheel and the
// ranking on. Run plays the combined list, and the pictures are counted and compared at the end.
// The network manager and the switches are static state shared between tests, so SetUp resets the
// one and TearDown clears the others.
const fs::path kBuild = IDIOM_BINARY_DIR;
const fs::path kContent = kBuild / "content";

// A game session on the packed content, its home screen reached the way the player
// reaches it, talking to a loopback game server.
class GameServerScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kContent / "idioms.json")) GTEST_SKIP() << "no packed content";
        dir_ = engine::test::MakeTempDir("game-server-screens");
        pki_ = std::make_unique<engine::test::TestPki>(dir_);
        server_ = std::make_unique<gamenet_test::GameServerStub>(*pki_);
        fs::create_directories(shots_);
        GameNet::GameNetWorkManager::Reset();

        CommandLine options;
        options.headless = true;
        options.content = kContent.string();
        options.data = (dir_ + "/data");
        // The stub is built from the same pki_, so the session gets the matching CA file.
        options.caFile = pki_->CaFile();
        options.screenshot = (dir_ + "/boot.png");
        options.frames = 1000000;  // the steps end the run
        options.seed = 3;
        ASSERT_FALSE(session_.Start(options, (kBuild / "idiom").string(), out_, err_))
            << err_.str();
    }
    // Also runs after SetUp has skipped, when dir_ is still empty and the pointers are null. The
    // session finishes while its server and data folder still exist, and the stub goes before the
    // pki_ it was built from.
    void TearDown() override {
        session_.Finish();
        GameplayConstants::isOpenWheel = false;
        GameplayConstants::isOpenRank = false;
        server_.reset();
        pki_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    using Step = screen_test::ScreenTour::Step;
    static bool Always() { return true; }

    // The steps up to the home screen with the game server's features on.
    std::vector<Step> ToHome() {
        return screen_test::StepsToHome(
            session_, [&] { return Main::instance && Home(); },
            [&] {
                GameNet::GameNetWorkManager::SetUrl({server_->Url()});
                GameplayConstants::isOpenWheel = true;
                GameplayConstants::isOpenRank = true;
            });
    }

    // Replies come over real sockets while frames run as fast as they can.
    void Run(const std::vector<Step>& steps) { tour_.Run(steps, 6000, std::chrono::milliseconds(1)); }
    void Shoot(const std::string& name) { tour_.Shoot(name); }
    // The count catches a step that never took its picture, which comparing the pictures taken
    // would not reveal.
    void ExpectDistinctPictures(size_t count) {
        tour_.ExpectPictures(count);
        tour_.ExpectAllDifferent();
    }

    static void Click(engine::Component* c) { screen_test::Click(c); }
    static MainScene* Home() { return SceneManager::Instance()->mainScene.Get(); }
    template <class W>
    static W* Window(WindowType type) {
        // Null until the UI manager exists and holds a window of class W, so steps can poll the
        // result as their condition.
        UIManager* ui = UIManager::Instance();
        return ui ? dynamic_cast<W*>(ui->GetWindow(type)) : nullptr;
    }

    std::string dir_;
    std::unique_ptr<engine::test::TestPki> pki_;
    std::unique_ptr<gamenet_test::GameServerStub> server_;
    fs::path shots_ = kBuild / "screenshots";
    app::GameSession session_;
    std::ostringstream out_, err_;
    // Must stay below session_ and shots_: members are initialised in declaration order, and this
    // one uses both.
    screen_test::ScreenTour tour_{session_, shots_};
};

TEST_F(GameServerScreensTest, TheWheelBeforeDuringAndAfterASpin) {
    server_->SetReply("/turntable/trigger/v2",
                      R"({"areaID":6,"surplusTurntableNum":2,"sumCash":1.5})");
    auto wheel = [] { return Window<WheelWindow>(WindowType::WheelWindow); };
    std::vector<Step> steps = ToHome();
    // The last two conditions work as a pair: isStart must be seen true before the wait for false,
    // or the "after" picture could be taken before the wheel had started.
    const std::vector<Step> spin = {
        {Always, 10, [&] { Main::instance->wheelCount = 3; }},
        {Always, 10, [&] { Click(Home()->WheelBtn); }},
        {[&] { return wheel() != nullptr; }, 45,
         [&] {
             Shoot("wheel_before");
             // No ad network here: the video counts as watched at once.
             wheel()->showRewardVideo = [](const std::string&, std::function<void()> done) {
                 done();
             };
             Click(wheel()->turnBtn);
         }},
        {[&] { return wheel()->isStart; }, 50, [&] { Shoot("wheel_spinning"); }},
        {[&] { return !wheel()->isStart; }, 15, [&] { Shoot("wheel_after"); }},
    };
    steps.insert(steps.end(), spin.begin(), spin.end());
    Run(steps);
    // The scripted areaID 6 must arrive as lastResult 5, one lower.
    EXPECT_EQ(wheel()->lastResult, 5);
    ExpectDistinctPictures(3);
}

TEST_F(GameServerScreensTest, BothRankingTabs) {
    const std::vector<std::string> names = {"墨客", "青山", "听雨", "行者", "书生",
                                            "小满", "白露", "寒江", "清风", "明月"};
    // The names are copied in because the stub lives until TearDown, after this body's locals are
    // gone.
    server_->SetResponder([names](const std::string&, const std::string& body) {
        // Matches the exact text, without a space after the colon; a request lacking it gets the
        // overall list.
        const bool weekly = body.find("\"rankType\":2") != std::string::npos;
        std::string list;
        for (size_t i = 0; i < names.size(); ++i) {
            // The weekly order is rotated by four so the tabs differ: row 0 shows names[4], and
            // row 6 wraps round to names[0].
            const size_t n = weekly ? (i + 4) % names.size() : i;
            // The subtraction is unsigned, so it must not pass zero. With ten names the last
            // weekly row is 400 - 37 * 9 = 67; a twelfth name would wrap.
            const int levels = static_cast<int>((weekly ? 400 : 1200) - 37 * i);
            if (!list.empty()) list += ",";
            list += "{\"nickname\":\"" + names[n] + "\",\"icon\":\"" + std::to_string(n % 8) +
                    "\",\"param\":" + std::to_string(levels) + "}";
        }
        return "{\"selfRank\":" + std::string(weekly ? "3" : "0") + ",\"rankList\":[" + list + "]}";
    });
    auto rank = [] { return Window<RankWindow>(WindowType::RankWindow); };
    std::vector<Step> steps = ToHome();
    // The weekly tab is clicked only after the overall list has arrived and been photographed; its
    // own list is then awaited separately.
    const std::vector<Step> tabs = {
        {Always, 20, [&] { Click(Home()->RankBtn); }},
        {[&] { return rank() && rank()->rankList; }, 45, [&] { Shoot("rank_overall"); }},
        {Always, 0, [&] { Click(rank()->WeekRank); }},
        {[&] { return rank()->weekRankList.has_value(); }, 20, [&] { Shoot("rank_weekly"); }},
    };
    steps.insert(steps.end(), tabs.begin(), tabs.end());
    Run(steps);
    ExpectDistinctPictures(2);
}

}  // namespace
