// Red envelopes end to end: the game on the packed content, its remote configuration
// switching the feature on, against a loopback red-envelope server. Screenshots of the
// feature's screens are kept in the build folder's screenshots/.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "config/AppConfig.h"
#include "config/ConfigManager.h"
#include "config/IdiomConfig.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/HomeScene.h"
#include "game/LoginScene.h"
#include "game/Main.h"
#include "redpacket/PaoMaDengManager.h"
#include "redpacket/RedEnvelopeManager.h"
#include "support/i18n/LanguageLocalizationManager.h"
#include "support/morvik/MainThreadDispatcher.h"
#include "tests/engine/platform/TestTls.h"

namespace fs = std::filesystem;

namespace {

// Runs full headless game sessions against a local HTTPS stub that serves both the remote
// configuration and the red-envelope routes. The fixture builds a content folder whose
// configuration address leads to the stub, so the game must fetch the document there before it
// learns the red-envelope address. One test lets autoplay drive the game and compares its log,
// balance and wheel turns with what the stub recorded. The other steps through the screens by
// hand, once per language, and counts the pictures. Content() has to run before a session starts,
// because it also fills the document the stub returns.
const fs::path kBuild = IDIOM_BINARY_DIR;
const fs::path kContent = kBuild / "content";

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The red-envelope server: every offer is granted, every open pays 0.88 on a balance
// it keeps, withdrawal needs 30. Records the routes in arrival order.
class Server {
public:
    // The callback registers the handlers on the server that tls_ owns. They capture this, so a
    // Server must stay at one address while it is serving.
    explicit Server(engine::test::TestPki& pki)
        : tls_(pki.IssueServer("game", "IP:127.0.0.1"),
               [this](httplib::SSLServer& s) { Routes(s); }) {}
    std::string Url() const { return tls_.Url(); }
    // Returns a copy taken under the lock, since handlers may still append while the test reads.
    std::vector<std::string> Routes() const {
        std::lock_guard g(mu_);
        return routes_;
    }
    double Balance() const {
        std::lock_guard g(mu_);
        return cents_ / 100.0;
    }
    // Read by the configuration handler without mu_, so assign it before a session starts and
    // leave it alone while one runs.
    nlohmann::json gameConfig;

private:
    void Routes(httplib::SSLServer& s) {
        s.Get("/config/idiom/GameConfig.json",
              [this](const httplib::Request&, httplib::Response& res) {
                  res.set_content(gameConfig.dump(), "application/json");
              });
        // The capture group is the part after /redpacket/, for example "cash/v2". The lock covers
        // the whole handler, so the recorded order matches the order in which balances change. A
        // route with no branch below is still recorded and gets an empty object.
        s.Post(R"(/redpacket/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard g(mu_);
            const std::string route = req.matches[1];
            routes_.push_back(route);
            nlohmann::json reply = nlohmann::json::object();
            if (route == "login/v2") {
                reply = {{"id", 42},
                         {"sumCash", cents_ / 100.0},
                         {"cashLimit", 30},
                         {"surplusTurntableNum", 2},
                         {"hasRedPacket", false}};
            } else if (route == "look/ad/v2") {
                reply = {{"hasRedPacket", true}};
            } else if (route == "cash/v2") {
                // The amount is added before the reply is built, so sumCash already includes it:
                // 1200 + 88 = 1288 cents, sent as 12.88. Whole cents keep the sum free of rounding
                // drift.
                cents_ += 88;
                reply = {{"redMoney", 0.88}, {"sumCash", cents_ / 100.0}, {"hasRedPacket", false}};
            } else if (route == "cash/record/v2") {
                reply = {
                    {"uuid", "7f3a9c21e5d84b06"}, {"cashNum", 30}, {"createTime", "1766476800000"}};
            }
            res.set_content(reply.dump(), "application/json");
        });
    }
    mutable std::mutex mu_;
    std::vector<std::string> routes_;
    long long cents_ = 1200;  // the player starts with 12.00
    // Declared last so that the mutex, routes and balance exist before the server can call a
    // handler, and so that it is destroyed before them.
    engine::test::TlsTestServer tls_;
};

// The temporary folder and the certificates are shared by the suite, while each test gets a new
// Server and so starts at 12.00 with no routes recorded.
class RedEnvelopeRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = engine::test::MakeTempDir("redpacket-run");
        pki_ = new engine::test::TestPki(dir_);
    }
    static void TearDownTestSuite() {
        delete pki_;
        fs::remove_all(dir_);
    }
    // A skip here leaves server_ null; the test body does not run, but TearDown still does.
    void SetUp() override {
        if (!fs::exists(kContent / "idioms.json")) GTEST_SKIP() << "no packed content";
        server_ = std::make_unique<Server>(*pki_);
    }
    void TearDown() override { engine::Application::ResetForTests(); }

    // The packed content with the remote configuration address pointed at the server,
    // whose document switches the feature on with short offer waits.
    fs::path Content(bool abroad) {
        const fs::path root = dir_ + "/content";
        // remove_all deletes symbolic links without following them, so clearing an earlier run's
        // folder leaves the packed content intact.
        fs::remove_all(root);
        fs::create_directories(root / "Configs" / "GameConfig");
        // Configs is left out because it is a real folder here: writing through a link would
        // change the packed files. On POSIX the directory call links plain files such as
        // idioms.json as well.
        for (const auto& entry : fs::directory_iterator(kContent))
            if (entry.path().filename() != "Configs")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        auto app = nlohmann::json::parse(Slurp(kContent / "Configs" / "AppConfig.json"));
        // {0} and {1} stay in the address as they are, for the game to fill. The query plays no
        // part in matching the stub's route.
        for (auto& localized : app["localizedConfigs"])
            localized["configURL"] =
                server_->Url() + "/config/idiom/GameConfig.json?version={0}&t={1}";
        std::ofstream(root / "Configs" / "AppConfig.json") << app.dump(2);
        const std::string packed = Slurp(kContent / "Configs" / "GameConfig" / "GameConfig.json");
        // The local copy stays as packed; the changes below exist only in the document the stub
        // serves.
        std::ofstream(root / "Configs" / "GameConfig" / "GameConfig.json") << packed;
        auto game = nlohmann::json::parse(packed);
        for (auto& config : game["configs"]) {
            auto& red = config["redPacketConfig"];
            red["isOpenRedEnvelope"] = true;
            // The braces make this a JSON array with one address, not a plain string.
            red["redPacketServerUrl"] = {server_->Url() + "/redpacket"};
            red["firstRedPacketInterval"] = 1;
            red["getRedPacketSuccessInterval"] = 1;
            red["getRedPacketFailInterval"] = 1;
            red["isAbroad"] = abroad;
            config["LevelFill"] = 100;  // every placement checks for an offer
        }
        server_->gameConfig = game;
        return root;
    }
    CommandLine Options(const fs::path& content, const std::string& data) {
        CommandLine options;
        options.headless = true;
        options.content = content.string();
        options.data = (fs::path(dir_) / data).string();
        // Clears saved data left under this name, so the run starts without earlier progress.
        fs::remove_all(options.data);
        // Lets the game accept the stub's certificate, which is issued by the suite's own
        // authority.
        options.caFile = pki_->CaFile();
        options.seed = 5;
        return options;
    }
    // Kept outside dir_, which is deleted when the suite ends.
    static fs::path Shots() {
        const fs::path shots = kBuild / "screenshots";
        fs::create_directories(shots);
        return shots;
    }

    static std::string dir_;
    static engine::test::TestPki* pki_;
    std::unique_ptr<Server> server_;
};

std::string RedEnvelopeRunTest::dir_;
engine::test::TestPki* RedEnvelopeRunTest::pki_ = nullptr;

// A null reference counts as not shown, so callers can poll before the object exists.
bool Shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
}

TEST_F(RedEnvelopeRunTest, AnAutoplayRunLogsInIsOfferedOpensAndEndsWithTheServersBalance) {
    CommandLine options = Options(Content(false), "autoplay");
    options.autoplay = 3;
    options.screenshot = (Shots() / "red_boot.png").string();
    options.frames = 3;
    std::ostringstream out, err;
    app::GameSession session;
    ASSERT_FALSE(session.Start(options, (kBuild / "idiom").string(), out, err)) << err.str();
    // Sampled during the loop so the last values outlive the run. The -1 start makes the final
    // checks fail if login never succeeded or Main never appeared.
    float balance = -1;
    int wheelTurns = -1;
    long long waitFrame = -1, openFrame = -1;
    while (session.Frame()) {
        RedEnvelopeManager* red = RedEnvelopeManager::Instance();
        if (red && red->isLoginSuccess) balance = red->GetPlayerMoney();
        if (Main::instance) wheelTurns = Main::instance->wheelCount;
        if (red && waitFrame < 0 && Shown(red->ui.waitOpen) && !Shown(red->ui.haveOpen))
            waitFrame = session.frame();
        // The picture is taken 25 frames after the panel first shows: seen at 900, saved at 925.
        // Without the check for a positive waitFrame, the initial -1 would match at frame 24.
        if (waitFrame > 0 && session.frame() == waitFrame + 25)
            session.renderer().SavePng(Shots() / "red_wait_open_cn.png");
        if (red && openFrame < 0 && Shown(red->ui.haveOpen)) openFrame = session.frame();
        if (openFrame > 0 && session.frame() == openFrame + 25)
            session.renderer().SavePng(Shots() / "red_opened_cn.png");
        ASSERT_LT(session.frame(), 40000) << out.str();
    }
    EXPECT_EQ(session.Finish(), 0) << out.str() << err.str();
    const std::string lines = out.str();
    // 12.00 at login plus one opening of 0.88.
    EXPECT_NE(lines.find("red envelope: opened 0.88, balance 12.88"), std::string::npos) << lines;
    EXPECT_NE(lines.find("level 3: "), std::string::npos) << lines;
    EXPECT_NE(lines.find("red envelope: closed"), std::string::npos)
        << "a later one waits unopened";
    const auto routes = server_->Routes();
    ASSERT_FALSE(routes.empty());
    EXPECT_EQ(routes.front(), "login/v2");
    EXPECT_GE(std::count(routes.begin(), routes.end(), "look/ad/v2"), 1);
    EXPECT_EQ(std::count(routes.begin(), routes.end(), "cash/v2"), 1)
        << "later envelopes need a video";
    // The game's balance is held as a float here and the stub's is a double, so they are compared
    // with a tolerance.
    EXPECT_NEAR(balance, server_->Balance(), 0.001);
    // The 2 is surplusTurntableNum from the login/v2 reply; change both together.
    EXPECT_EQ(wheelTurns, 2) << "the login's turns of the lucky wheel";
}

// The feature's screens, opened the way the player opens them.
void ShootScreens(RedEnvelopeRunTest* test, app::GameSession& session, const std::string& suffix,
                  std::map<std::string, int>& shots, const fs::path& dir) {
    auto click = [](engine::Component* c) {
        if (c) engine::EventSystem::ClickObject(c->gameObject());
    };
    // Looked up on each call, because the manager need not exist yet when the step list is built.
    auto red = [] { return RedEnvelopeManager::Instance(); };
    // ready is polled once per frame until it holds, then settle frames pass, then act runs once.
    struct Step {
        std::function<bool()> ready;
        int settle;
        std::function<void()> act;
    };
    const auto always = [] { return true; };
    auto shoot = [&](const std::string& name) {
        // name is copied because it is gone by the time the step runs; the other captures refer to
        // objects that outlive the step loop.
        return [&, name] {
            EXPECT_TRUE(session.renderer().SavePng(dir / (name + "_" + suffix + ".png")));
            // Counted without the language suffix, so a screen taken in both runs reaches 2.
            ++shots[name];
        };
    };
    const std::vector<Step> steps = {
        {[&] { return session.world().FindObjectOfType<HomeScene>() != nullptr; }, 5,
         [&] {
             HomeScene* boot = session.world().FindObjectOfType<HomeScene>();
             click(boot->privacyToggle);
             click(boot->playButton);
         }},
        {[&] { return Main::instance != nullptr; }, 30,
         [&] {
             // The consent panel may be absent, in which case the step does nothing.
             if (LoginScene* login = session.world().FindObjectOfType<LoginScene>()) {
                 click(login->privacyToggle);
                 click(login->confirmButton);
             }
         }},
        {[&] { return red() && red()->isLoginSuccess && red()->lastCashRecord.has_value(); }, 60,
         shoot("red_home")},
        {always, 0, [&] { red()->ShowWaitOpen(); }},
        {always, 40, shoot("red_wait_open")},
        {always, 0, [&] { red()->ShowHaveOpen(0.88f); }},
        {always, 40, shoot("red_opened")},
        {always, 0, [&] { red()->CloseRedEnvelope(); }},
        {always, 30, [&] { red()->GetCashHandler(); }},
        {always, 40, shoot("red_balance")},
        {always, 0, [&] { red()->OpenCashTips(); }},
        {always, 40, shoot("red_too_low")},
        {always, 0,
         [&] {
             red()->CloseCashTips();
             red()->CloseRedEnvelope();
         }},
        {always, 30,
         [&] {
             // The server raised the balance past the limit.
             red()->SetPlayerMoney(31.5f, false);
             // The balance was set in the manager only; the stub's own balance is untouched. 31.5
             // is above the cashLimit of 30 from login, so the call that led to the too-low
             // picture is now made with enough money for the form.
             red()->OpenCashTips();
             red()->ui.nameInput->SetText("张三");
             red()->ui.acountInput->SetText("zhang@example.cn");
             red()->ui.phoneInput->SetText("13800138000");
         }},
        {always, 40, shoot("red_withdraw_form")},
        {always, 0,
         [&] {
             red()->CloseInfo();
             red()->OpenCashRecord();
         }},
        {always, 40, shoot("red_record")},
        {always, 0, [&] { engine::Application::Quit(); }},
    };
    (void)test;
    size_t at = 0;
    int wait = -1;
    // Frame() is evaluated before the step index, so one more frame is requested after the last
    // step has called Quit.
    while (session.Frame() && at < steps.size()) {
        const Step& step = steps[at];
        if (wait < 0) {
            if (step.ready()) wait = step.settle;
        } else if (wait-- == 0) {
            step.act();
            ++at;
            wait = -1;
        }
        // A failure here returns from this function only, and the caller still finishes the
        // session. A session that ends early is caught by the caller's picture counts.
        ASSERT_LT(session.frame(), 20000) << "step " << at;
    }
}

TEST_F(RedEnvelopeRunTest, ScreensInChineseAndInEnglish) {
    std::map<std::string, int> shots;
    // Both passes use the same Server, so its balance and routes carry over, while Content()
    // rebuilds the folder and the served document for each.
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "cn");
        CommandLine options = Options(Content(english), english ? "screens-en" : "screens-cn");
        options.screenshot = (Shots() / "red_boot.png").string();
        options.frames = 1000000;
        std::ostringstream out, err;
        // One process, two runs: the second starts its dispatcher and configuration afresh.
        morvik::MainThreadDispatcher::ResetForNewWorld();
        MorvikGames::Config::ConfigManager<MorvikGames::Config::IdiomConfig>::Instance().Reset();
        MorvikGames::BuildTools::Config::AppConfig::ResetInstance();
        app::GameSession session;
        ASSERT_FALSE(session.Start(options, (kBuild / "idiom").string(), out, err)) << err.str();
        // The language is set after Start, so the texts are loaded again to match it.
        engine::Application::SetSystemLanguage(english ? engine::Language::English
                                                       : engine::Language::ChineseSimplified);
        morvik::LanguageLocalizationManager::Instance().LoadLocalization();
        ShootScreens(this, session, english ? "en" : "cn", shots, Shots());
        session.Finish();
    }
    for (const char* name :
         {"red_home", "red_balance", "red_too_low", "red_withdraw_form", "red_record"})
        EXPECT_EQ(shots[name], 2) << name;
}

}  // namespace
