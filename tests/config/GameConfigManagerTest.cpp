/*
 * Runs GameConfigManager in a stepped world against a local HTTP server and a temporary content
 * root, and checks what it passes on to the game. The outputs are the hook calls, recorded as text
 * in order, and the static GameplayConstants. A load may end with the remote record, with the
 * packed one followed by a later remote refresh, or with nothing. Those statics, the hooks, the
 * settings and the singletons are shared by the whole process, so the fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConfigTestServer.h"
#include "ConfigTestSupport.h"
#include "config/AppConfig.h"
#include "config/GameConfigHelper.h"
#include "config/GameConfigHooks.h"
#include "config/GameConfigManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "config/GameplayConstants.h"

using MorvikGames::BuildTools::Config::AppConfig;
using MorvikGames::Config::AdConfig;
using MorvikGames::Config::ConfigManager;
using MorvikGames::Config::GameConfigHelper;
using MorvikGames::Config::GameConfigHooks;
using MorvikGames::Config::GameConfigManager;
using MorvikGames::Config::IdiomConfig;
using MorvikGames::Config::RedPacketConfig;
using namespace config_test;

namespace {

// Records every hook call in order, with its arguments as text.
struct HookRecorder {
    std::vector<std::string> calls;
    // Read when the hook runs, so a test can change it after Install.
    bool redEnvelopeManagerExists = true;

    // The hooks capture this object's address, so it must stay in place and outlive them.
    void Install() {
        auto& h = GameConfigHooks::Get();
        h.startTracking = [this](const AppConfig& app) {
            calls.push_back("tracking " + app.applicationID);
        };
        h.initAd = [this](const std::vector<AdConfig>& ads, const IdiomConfig& c) {
            // at(0) throws on an empty list, so a manager that started the ad chain without ads
            // would not go unnoticed.
            calls.push_back("initAd " + ads.at(0).adID + " lives=" + std::to_string(c.MaxLives));
        };
        h.showBannerAd = [this] { calls.push_back("banner"); };
        h.hasRedEnvelopeManager = [this] { return redEnvelopeManagerExists; };
        h.initRedEnvelope = [this](const RedPacketConfig& r) {
            calls.push_back(std::string("redEnvelope debug=") + (r.debugOn ? "1" : "0"));
        };
        h.startMarquee = [this](int limit) { calls.push_back("marquee " + std::to_string(limit)); };
        h.setGameServerUrls = [this](const std::vector<std::string>& urls) {
            std::string s = "urls";
            for (const auto& u : urls) s += " " + u;
            calls.push_back(s);
        };
        h.updateCpLevelInterval = [this] {
            // Reads the static at the moment of the call, which reveals whether MaxLives was
            // assigned before or after this hook.
            calls.push_back("updateCp lives=" + std::to_string(GameplayConstants::MaxLives));
        };
        h.setAdRuleValues = [this](float t, float p) {
            // The casts drop fractions. The probabilities used, 0.25 and 0.5, are exact in binary
            // and give 25 and 50.
            calls.push_back("adRules " + std::to_string(static_cast<int>(t)) + " " +
                            std::to_string(static_cast<int>(p * 100)));
        };
    }
};

// The percent-wrapped words are placeholders, so this is not valid JSON until Record has filled
// them in.
const char* kRecord = R"({
    "userLabel": "UserA", "MaxLives": %LIVES%, "isOpenWheel": %WHEEL%, "isOpenRank": false,
    "thresholdInterval": %THRESHOLD%, "probabilityInterval": 0.25, "LevelFill": 70,
    "MaxCashLimit": 40,
    "adConfigs": [{"adID": "max"}, {"adID": "other"}],
    "redPacketConfig": {"isOpenRedEnvelope": true, "debugOn": true,
                        "redPacketServerUrl": ["https://a.invalid", "https://b.invalid"]}
})";

std::string Record(int lives, bool wheel, int threshold) {
    std::string s = kRecord;
    // Replaces the first occurrence only, so a placeholder may appear once in the template. A
    // missing one makes replace throw std::out_of_range.
    auto put = [&](const std::string& key, const std::string& value) {
        s.replace(s.find(key), key.size(), value);
    };
    put("%LIVES%", std::to_string(lives));
    put("%WHEEL%", wheel ? "true" : "false");
    put("%THRESHOLD%", std::to_string(threshold));
    return "{\"configs\": [" + s + "]}";
}

class GameConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything can change them, as loading a record overwrites these statics.
        saved_ = Saved{GameplayConstants::MaxLives, GameplayConstants::isOpenWheel,
                       GameplayConstants::isOpenRank, GameplayConstants::isOpenRedEnvelope,
                       GameplayConstants::LevelFill};
        // Singletons and settings left by an earlier test could supply a label or a record, so
        // they are cleared before the manager exists.
        ConfigManager<IdiomConfig>::Instance().Reset();
        GameConfigHelper::_Instance.reset();
        GameConfigHooks::Get() = GameConfigHooks{};
        engine::Settings::DeleteAll();
        engine::Application::SetVersion("2.0.0");
        engine::Application::SetSystemLanguage(engine::Language::English);
        AppConfig::ResetInstance();
        // The running test's name keeps the directories of this fixture's tests apart.
        content_ = std::make_unique<ContentDir>(
            std::string("gcm-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        world_ = std::make_unique<engine::World>();
        engine::World::SetCurrent(world_.get());
        manager_ = world_->CreateGameObject("GameConfigManager")->AddComponent<GameConfigManager>();
        // Must follow the assignment of a blank GameConfigHooks above, which would wipe the
        // recorder's functions.
        hooks_.Install();
    }
    void TearDown() override {
        ConfigManager<IdiomConfig>::Instance().Reset();
        GameConfigHelper::_Instance.reset();
        // Drops the functions that point into hooks_ while hooks_ still exists; the global object
        // would otherwise keep dangling pointers.
        GameConfigHooks::Get() = GameConfigHooks{};
        world_.reset();
        AppConfig::ResetInstance();
        content_.reset();
        engine::Settings::DeleteAll();
        GameplayConstants::MaxLives = saved_.maxLives;
        GameplayConstants::isOpenWheel = saved_.wheel;
        GameplayConstants::isOpenRank = saved_.rank;
        GameplayConstants::isOpenRedEnvelope = saved_.red;
        GameplayConstants::LevelFill = saved_.levelFill;
    }

    // Writes the app configuration with one address per language. The "cn" address has no server
    // behind it, so choosing the wrong language shows up as a failed load. An empty packed text
    // leaves the packed file out, and configURL is pasted in unescaped, so it must not contain
    // quotes or backslashes.
    void BuildContent(const std::string& configURL, const std::string& packed) {
        content_->Write("Configs/AppConfig.json",
                        R"({"applicationID": "app-7", "localizedConfigs": [
                            {"lang": "cn", "configURL": "http://127.0.0.1:1/never"},
                            {"lang": "en", "configURL": ")" +
                            configURL + R"("}]})");
        if (!packed.empty()) content_->Write("Configs/GameConfig/GameConfig.json", packed);
    }

    // The limit counts world time, not wall time; the result tells whether the condition was met.
    bool Step(const std::function<bool()>& done, float seconds = 30) {
        return StepUntil(*world_, done, seconds);
    }

    struct Saved {
        int maxLives;
        bool wheel, rank, red;
        int levelFill;
    } saved_{};
    std::unique_ptr<ContentDir> content_;
    std::unique_ptr<engine::World> world_;
    GameConfigManager* manager_ = nullptr;
    HookRecorder hooks_;
    LogCapture log_;
};

TEST_F(GameConfigManagerTest, PackedFirstThenRemoteRefreshesOnlyRuleValues) {
    ConfigTestServer server;
    // The first request fails, so the manager has to start from the packed record.
    server.Reply(503, "");
    BuildContent(server.Url("/game?v={0}&t={1}"), Record(20, false, 98));
    // Differs from the 20 in the packed record, so finding 20 later proves that the record was
    // applied.
    GameplayConstants::MaxLives = 5;

    manager_->Init();
    ASSERT_TRUE(Step([&] { return manager_->gameConfigManagerLoadDone; }));
    EXPECT_EQ(server.Hits().at(0).v, "2.0.0");  // the English address was chosen

    const std::vector<std::string> first = {
        "tracking app-7",
        "initAd max lives=20",
        "redEnvelope debug=1",
        "marquee 40",
        "urls https://a.invalid https://b.invalid",
        "initAd max lives=20",
        "banner",
        "updateCp lives=20",  // after MaxLives, before the new threshold
        "adRules 98 25",
    };
    // Comparing the whole list checks order and repetition as well as presence; initAd is expected
    // twice, before the red-envelope start and again before the banner.
    EXPECT_EQ(hooks_.calls, first);
    EXPECT_EQ(GameplayConstants::MaxLives, 20);
    EXPECT_FALSE(GameplayConstants::isOpenWheel);
    EXPECT_FALSE(GameplayConstants::isOpenRank);
    EXPECT_TRUE(GameplayConstants::isOpenRedEnvelope);
    EXPECT_EQ(GameplayConstants::LevelFill, 70);

    // The server now answers the retry. Lives, wheel and threshold differ from the packed record
    // while the probability stays 0.25, hence "adRules 50 25".
    server.Reply(200, Record(30, true, 50));
    ASSERT_TRUE(Step([&] { return GameConfigHelper::IsRemoteConfigLoaded(); }));
    std::vector<std::string> all = first;
    all.push_back("updateCp lives=30");
    all.push_back("adRules 50 25");
    EXPECT_EQ(hooks_.calls, all);  // no second ad chain, no second red-envelope start
    EXPECT_EQ(GameplayConstants::MaxLives, 30);
    EXPECT_TRUE(GameplayConstants::isOpenWheel);
    EXPECT_EQ(ConfigManager<IdiomConfig>::Instance().GetConfig()->MaxLives, 30);
}

TEST_F(GameConfigManagerTest, RecordWithoutAdsOrRedEnvelopesStillApplies) {
    ConfigTestServer server;
    // Whatever is not given takes its default: a threshold of 98 and a probability of 0.5,
    // recorded as "adRules 98 50".
    server.Reply(200, R"({"configs": [{"MaxLives": 25, "LevelFill": 10}]})");
    BuildContent(server.Url("/game"), "");
    manager_->Init();
    ASSERT_TRUE(Step([&] { return GameConfigHelper::IsRemoteConfigLoaded(); }));
    EXPECT_TRUE(manager_->gameConfigManagerLoadDone);
    // Remote on the first try: both notifications carry the record, so the rule values
    // are applied twice with the same values.
    const std::vector<std::string> expected = {"tracking app-7", "updateCp lives=25",
                                               "adRules 98 50", "updateCp lives=25",
                                               "adRules 98 50"};
    EXPECT_EQ(hooks_.calls, expected);
    EXPECT_FALSE(GameplayConstants::isOpenRedEnvelope);
    EXPECT_TRUE(GameplayConstants::isOpenRank);
    EXPECT_EQ(GameplayConstants::LevelFill, 10);
    EXPECT_TRUE(log_.Has("GameConfig: adConfigs is empty; the ad chain is not built",
                         engine::LogLevel::Error));
}

TEST_F(GameConfigManagerTest, FailedLoadFinishesTheConfigurationStep) {
    // Nothing listens on the port and no packed file exists, so neither source can deliver a
    // record.
    BuildContent("http://127.0.0.1:" + std::to_string(ConfigTestServer::ClosedPort()) + "/g", "");
    manager_->Init();
    // The flag means that loading has finished, not that it succeeded. Code waiting for it would
    // otherwise hang when offline.
    ASSERT_TRUE(Step([&] { return manager_->gameConfigManagerLoadDone; }));
    EXPECT_EQ(hooks_.calls, std::vector<std::string>{"tracking app-7"});
}

TEST_F(GameConfigManagerTest, InitRedPacketNeedsTheSwitchTheControllerAndAddresses) {
    // InitRedPacket is called directly with a default record, so no load is involved and each
    // condition can be switched on by itself.
    IdiomConfig c;
    manager_->InitRedPacket(c);  // switched off
    c.redPacketConfig.isOpenRedEnvelope = true;
    hooks_.redEnvelopeManagerExists = false;
    manager_->InitRedPacket(c);  // no controller
    EXPECT_TRUE(hooks_.calls.empty());

    hooks_.redEnvelopeManagerExists = true;
    manager_->InitRedPacket(c);  // on, but no server address
    // A missing address does not hold back the start: the red envelope and the marquee still run,
    // and only the "urls" call is absent.
    const std::vector<std::string> expected = {"redEnvelope debug=0", "marquee 30"};
    EXPECT_EQ(hooks_.calls, expected);
    EXPECT_TRUE(log_.Has("GameConfig: redPacketServerUrl is empty; no game-server address set",
                         engine::LogLevel::Error));
}

}  // namespace
