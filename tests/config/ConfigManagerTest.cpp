/*
 * Drives the singleton configuration manager through whole loads against a local HTTP server and a
 * test content directory. A load asks the remote address first, falls back to the packed JSON
 * file, picks one user group from the document, stores its label and hands the record to the
 * handlers and to GameConfigHelper. The tests advance an engine world by hand, so retries are
 * timed on its clock. The manager, the helper and the settings store outlive a test, which is why
 * the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTestServer.h"
#include "ConfigTestSupport.h"
#include "config/ConfigManager.h"
#include "config/GameConfigHelper.h"
#include "config/IdiomConfig.h"
#include "config/LogExcerpt.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"

using MorvikGames::Config::ConfigManager;
using MorvikGames::Config::GameConfigHelper;
using MorvikGames::Config::IdiomConfig;
using MorvikGames::Config::ThirdPartyConfigLoader;
using namespace config_test;

namespace {

using Manager = ConfigManager<IdiomConfig>;
using Record = Manager::Record;

// Builds a configuration document with one entry per label and ratio pair, all sharing maxLives.
// Doc({{"UserR", 100}}, 30) gives {"configs": [{"userLabel": "UserR", "labelRatio": 100,
// "MaxLives": 30}]}. The extra text goes in after the array, so it must start with a comma, and
// labels are not escaped.
std::string Doc(const std::vector<std::pair<std::string, int>>& groups, int maxLives,
                const std::string& extra = "") {
    std::string s = "{\"configs\": [";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i) s += ",";
        s += "{\"userLabel\": \"" + groups[i].first +
             "\", \"labelRatio\": " + std::to_string(groups[i].second) +
             ", \"MaxLives\": " + std::to_string(maxLives) + "}";
    }
    return s + "]" + extra + "}";
}

// Some tests call TearDown() and SetUp() themselves to start every case of a loop as a new player.
// Those two leave log_ alone, so its lines pile up over the cases of one test.
class ConfigManagerTest : public ::testing::Test {
protected:
    // The vectors are cleared because SetUp() may run more than once on the same object. Wiping
    // the settings removes a stored label that would otherwise decide the group, and the fixed
    // seed makes a random pick repeatable.
    void SetUp() override {
        loaded_.clear();
        remote_.clear();
        failedAt_.clear();
        Manager::Instance().Reset();
        GameConfigHelper::_Instance.reset();
        engine::Settings::DeleteAll();
        engine::Application::SetVersion("1.2.3");
        engine::Random::Seed(11);
        world_ = std::make_unique<engine::World>();
        host_ = world_->CreateGameObject("host")->AddComponent<Host>();
        content_ = std::make_unique<ContentDir>(
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // The manager was given host_, which lives in world_, so it is reset before the world goes.
    void TearDown() override {
        Manager::Instance().Reset();
        GameConfigHelper::_Instance.reset();
        world_.reset();
        content_.reset();
        engine::Settings::DeleteAll();
    }

    void Packed(const std::string& text) {
        content_->Write("Configs/GameConfig/GameConfig.json", text);
    }

    // Starts the load with handlers that record what they were given.
    void Start(const std::string& url, bool withRemoteHandler = true,
               std::shared_ptr<ThirdPartyConfigLoader> loader = nullptr) {
        // Failures are stored as world clock readings so that the gap between attempts can be
        // measured. An empty remote handler is a case of its own: when the remote read fails, the
        // load then ends with the packed record instead of retrying.
        Manager::Instance().Init(
            host_, url, [this](const Record& r) { loaded_.push_back(r); },
            [this] { failedAt_.push_back(world_->time().realtimeSinceStartup); }, loader,
            withRemoteHandler
                ? Manager::LoadedHandler([this](const Record& r) { remote_.push_back(r); })
                : Manager::LoadedHandler{});
    }

    bool Step(const std::function<bool()>& done, float seconds = 30, float dt = 0.05f) {
        return StepUntil(*world_, done, seconds, dt);
    }

    std::unique_ptr<engine::World> world_;
    Host* host_ = nullptr;
    std::unique_ptr<ContentDir> content_;
    LogCapture log_;
    std::vector<Record> loaded_, remote_;
    std::vector<double> failedAt_;
};

TEST_F(ConfigManagerTest, RemoteOnFirstTryServesBothNotifications) {
    ConfigTestServer server;
    server.Reply(200, Doc({{"UserR", 100}}, 30));
    Packed(Doc({{"UserP", 100}}, 25));
    Start(server.Url("/cfg?v={0}&t={1}"));
    ASSERT_TRUE(Step([&] { return !Manager::Instance().IsLoading(); }));

    EXPECT_EQ(server.Count(), 1);
    ASSERT_EQ(loaded_.size(), 1u);
    ASSERT_EQ(remote_.size(), 1u);
    // Both handlers and the helper share one record object; these comparisons are of pointers, not
    // contents.
    EXPECT_EQ(loaded_[0], remote_[0]);
    EXPECT_EQ(loaded_[0]->userLabel, "UserR");
    EXPECT_EQ(loaded_[0]->MaxLives, 30);
    EXPECT_EQ(log_.CountOf("use local gameconfig!"), 0);
    EXPECT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<IdiomConfig>(), loaded_[0]);
    EXPECT_EQ(GameConfigHelper::GetConfig<IdiomConfig>(), loaded_[0]);
    EXPECT_EQ(engine::Settings::GetString("userLabel"), "UserR");
    EXPECT_TRUE(failedAt_.empty());

    // The address carries the version and a 13-digit millisecond count.
    auto hit = server.Hits().at(0);
    EXPECT_EQ(hit.path, "/cfg");
    EXPECT_EQ(hit.v, "1.2.3");
    EXPECT_EQ(hit.t.size(), 13u);
    EXPECT_EQ(hit.t.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(
        log_.Has("config url:" + server.Url("/cfg?v=1.2.3&t=" + hit.t), engine::LogLevel::Info));
}

TEST_F(ConfigManagerTest, RemoteDownUsesPackedThenRetriesEverySecond) {
    ConfigTestServer server;
    server.Reply(503, "down");
    Packed(Doc({{"UserA", 100}}, 20));
    Start(server.Url("/cfg?v={0}&t={1}"));

    ASSERT_TRUE(Step([&] { return loaded_.size() == 1; }));
    EXPECT_EQ(loaded_[0]->MaxLives, 20);
    EXPECT_TRUE(remote_.empty());
    EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_TRUE(log_.Has("use local gameconfig!", engine::LogLevel::Info));
    // readLocal:True marks the first attempt, which may fall back to the packed copy; the later
    // remote-only attempts log False.
    EXPECT_TRUE(log_.Has("HTTP 503, readLocal:True", engine::LogLevel::Error));

    // Watch the retries: one request per second of real time plus the request itself.
    // The world clock also runs while a request is in flight, so the upper bound only
    // tells the 1 s loop from the 5 s one.
    std::vector<double> at;
    int seen = server.Count();
    // Four readings give three gaps. Steps of 0.02 s keep each reading close to the real moment,
    // and the lower bound of 0.98 s is the 1 s wait less one such step.
    while (at.size() < 4) {
        ASSERT_TRUE(Step([&] { return server.Count() > seen; }, 10, 0.02f));
        seen = server.Count();
        at.push_back(world_->time().realtimeSinceStartup);
    }
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 0.98) << i;
        EXPECT_LT(at[i] - at[i - 1], 3.0) << i;
    }
    EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_TRUE(log_.Has("HTTP 503, readLocal:False", engine::LogLevel::Error));
    EXPECT_TRUE(failedAt_.empty());  // remote retries without a document raise nothing

    // A new count on every attempt.
    auto hits = server.Hits();
    EXPECT_NE(hits[hits.size() - 1].t, hits[hits.size() - 2].t);

    // The remote store comes back: the remote record replaces the packed one and only
    // the remote notification announces it.
    server.Reply(200, Doc({{"UserA", 100}}, 30));
    ASSERT_TRUE(Step([&] { return !Manager::Instance().IsLoading(); }));
    EXPECT_EQ(loaded_.size(), 1u);
    ASSERT_EQ(remote_.size(), 1u);
    EXPECT_EQ(remote_[0]->MaxLives, 30);
    EXPECT_EQ(Manager::Instance().GetConfig()->MaxLives, 30);
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<IdiomConfig>(), remote_[0]);
    EXPECT_TRUE(log_.Has("Remote Config Loaded!", engine::LogLevel::Info));
}

TEST_F(ConfigManagerTest, NothingAnywhereFailsEveryFiveSeconds) {
    // The port refuses connections and no packed file is written, so both sources fail.
    Start("http://127.0.0.1:" + std::to_string(ConfigTestServer::ClosedPort()) + "/cfg");
    ASSERT_TRUE(Step([&] { return failedAt_.size() == 3; }, 20));
    // Failures fall at about 0, 5 and 10 s, well inside the 20 s limit; the upper bound of 7 s
    // leaves room for the requests themselves.
    EXPECT_GE(failedAt_[1] - failedAt_[0], 5.0);
    EXPECT_LT(failedAt_[1] - failedAt_[0], 7.0);
    EXPECT_GE(failedAt_[2] - failedAt_[1], 5.0);
    EXPECT_TRUE(loaded_.empty());
    EXPECT_TRUE(Manager::Instance().IsLoading());
    EXPECT_FALSE(Manager::Instance().configLoaded);
    EXPECT_TRUE(log_.HasPrefix("load config fail!", engine::LogLevel::Error));
    // No record yet: a fresh default record each time.
    auto a = Manager::Instance().GetConfig();
    EXPECT_NE(a, Manager::Instance().GetConfig());
    EXPECT_EQ(a->userLabel, "UserA");
    EXPECT_EQ(a->MaxLives, 20);
    // Handing out defaults does not store them, so the null here still means that nothing was
    // loaded.
    EXPECT_EQ(Manager::Instance().config, nullptr);
}

TEST_F(ConfigManagerTest, StalledServerTimesOutIntoThePackedCopy) {
    ConfigTestServer::Stalled stalled;
    Packed(Doc({{"UserA", 100}}, 23));
    Manager::Instance().requestTimeoutMs = 300;
    // World time also runs while a request hangs, so real time is measured here: a 300 ms timeout
    // must end well within 5 s.
    auto wallStart = std::chrono::steady_clock::now();
    Start(stalled.Url("/cfg"));
    ASSERT_TRUE(Step([&] { return loaded_.size() == 1; }, 600, 0.01f));
    EXPECT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::seconds(5));
    EXPECT_EQ(loaded_[0]->MaxLives, 23);
    EXPECT_FALSE(Manager::Instance().remoteLoaded);
}

TEST_F(ConfigManagerTest, EmptyBodyIsAFailure) {
    ConfigTestServer server;
    // A 200 with no content must fail just as 204 does; a good status alone is not enough.
    for (int status : {200, 204}) {
        SCOPED_TRACE(status);
        TearDown();
        SetUp();
        server.Reply(status, "");
        Packed(Doc({{"UserA", 100}}, 21));
        Start(server.Url("/cfg"));
        ASSERT_TRUE(Step([&] { return loaded_.size() == 1; }));
        EXPECT_EQ(loaded_[0]->MaxLives, 21);
        EXPECT_FALSE(Manager::Instance().remoteLoaded);
        EXPECT_TRUE(log_.Has("empty reply body, readLocal:True", engine::LogLevel::Error));
    }
}

TEST_F(ConfigManagerTest, StoredLabelWinsAndNewPlayersAreStored) {
    ConfigTestServer server;
    // With ratios 100 and 0 a draw would give UserA, so UserB can come from nowhere but the stored
    // label.
    server.Reply(200, Doc({{"UserA", 100}, {"UserB", 0}}, 20));
    engine::Settings::SetString("userLabel", "UserB");
    Start(server.Url("/cfg"));
    ASSERT_TRUE(Step([&] { return !Manager::Instance().IsLoading(); }));
    ASSERT_EQ(loaded_.size(), 1u);
    EXPECT_EQ(loaded_[0]->userLabel, "UserB");
    EXPECT_TRUE(log_.Has("UserLabel:UserB", engine::LogLevel::Info));

    // A new player, ratios 0/100: always the second group, and the label is kept.
    TearDown();
    SetUp();
    server.Reply(200, Doc({{"UserA", 0}, {"UserB", 100}}, 20));
    Start(server.Url("/cfg"));
    ASSERT_TRUE(Step([&] { return !Manager::Instance().IsLoading(); }));
    EXPECT_EQ(loaded_.at(0)->userLabel, "UserB");
    EXPECT_EQ(engine::Settings::GetString("userLabel"), "UserB");
}

// A 200 reply that is not a usable document is a failed remote read: the packed copy
// serves and the remote loop keeps trying until a real document comes.
TEST_F(ConfigManagerTest, UnusableRemoteDocumentFallsBackAndRetries) {
    ConfigTestServer server;
    const std::string good = Doc({{"UserA", 100}}, 30);
    // In turn: not JSON, an empty group list, no list, a field of the wrong type, a document cut
    // in half, and binary data. The last passes its length, 10, because a plain literal would end
    // at the zero byte and lose what follows.
    for (const std::string& body :
         {std::string("<html>portal</html>"), std::string("{\"configs\": []}"), std::string("{}"),
          std::string("{\"configs\": [{\"MaxLives\": \"x\"}]}"), good.substr(0, good.size() / 2),
          std::string("\x89PNG\r\n\x1a\n\0\xff", 10)}) {
        SCOPED_TRACE(body);
        TearDown();
        SetUp();
        server.Reply(200, body);
        Packed(Doc({{"UserA", 100}}, 21));
        Start(server.Url("/cfg"));
        ASSERT_TRUE(Step([&] { return loaded_.size() == 1; }));
        EXPECT_EQ(loaded_[0]->MaxLives, 21);
        EXPECT_TRUE(log_.Has("use local gameconfig!", engine::LogLevel::Info));
        EXPECT_TRUE(log_.HasPrefix("config parse fail: ", engine::LogLevel::Error));
        EXPECT_FALSE(Manager::Instance().remoteLoaded);
        EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
        EXPECT_TRUE(failedAt_.empty());

        // Waiting for one more request shows that the loop goes on while the reply is still bad,
        // without telling the remote handler.
        int seen = server.Count();
        ASSERT_TRUE(Step([&] { return server.Count() > seen; }, 10));
        EXPECT_TRUE(remote_.empty());
        server.Reply(200, good);
        ASSERT_TRUE(Step([&] { return !Manager::Instance().IsLoading(); }));
        ASSERT_EQ(remote_.size(), 1u);
        EXPECT_EQ(remote_[0]->MaxLives, 30);
        EXPECT_EQ(GameConfigHelper::GetRemoteConfig<IdiomConfig>(), remote_[0]);
        EXPECT_EQ(loaded_.size(), 1u);
    }
}

// Without a usable packed copy either, nothing is loaded: the failure is raised and the
// whole load is tried again five seconds later, as when the remote store is down.
TEST_F(ConfigManagerTest, UnusableRemoteAndPackedCopiesFailAndRetry) {
    ConfigTestServer server;
    // An empty text stands for no packed file at all. That case has to run first: log_ is kept
    // across the cases, and the message about an unusable local copy must be absent there and
    // present in the second.
    for (const std::string& packed : {std::string(), std::string("not json")}) {
        SCOPED_TRACE(packed);
        TearDown();
        SetUp();
        server.Reply(200, "<html>portal</html>");
        if (!packed.empty()) Packed(packed);
        Start(server.Url("/cfg"));
        ASSERT_TRUE(Step([&] { return failedAt_.size() == 2; }, 10));
        EXPECT_GE(failedAt_[1] - failedAt_[0], 5.0);
        EXPECT_TRUE(loaded_.empty());
        EXPECT_EQ(Manager::Instance().config, nullptr);
        EXPECT_TRUE(log_.HasPrefix("load config fail!", engine::LogLevel::Error));
        EXPECT_EQ(log_.HasPrefix("local gameconfig unusable: config parse fail: ",
                                 engine::LogLevel::Error),
                  !packed.empty());

        // The manager is still waiting for its next try, so changing the reply is enough to let
        // the load finish; this counts as a first load, and both handlers fire.
        server.Reply(200, Doc({{"UserA", 100}}, 30));
        ASSERT_TRUE(Step([&] { return !Manager::Instance().IsLoading(); }, 10));
        ASSERT_EQ(loaded_.size(), 1u);
        EXPECT_EQ(loaded_[0]->MaxLives, 30);
        EXPECT_EQ(remote_.size(), 1u);
    }
}

// A huge reply holding newlines is logged as one bounded, escaped line: it can neither
// flood the log nor write lines of its own.
TEST_F(ConfigManagerTest, BadReplyIsLoggedAsABoundedEscapedExcerpt) {
    ConfigTestServer server;
    // The second line of the body copies a real log message, and 4 << 20 adds 4194304 characters.
    std::string body = "<html>\nRemote Config Loaded!\r\n";
    body += std::string(4 << 20, 'x');
    server.Reply(200, body);
    Packed(Doc({{"UserA", 100}}, 21));
    Start(server.Url("/cfg"));
    ASSERT_TRUE(Step([&] { return loaded_.size() == 1; }));

    // CountOf compares whole lines, so the same words inside the escaped excerpt do not count.
    EXPECT_EQ(log_.CountOf("Remote Config Loaded!"), 0);
    std::size_t longest = 0;
    for (const auto& line : log_.Lines()) {
        longest = std::max(longest, line.text.size());
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text.substr(0, 80);
    }
    EXPECT_LT(longest, 1200u);
    EXPECT_TRUE(
        log_.HasPrefix("text:<html>\\nRemote Config Loaded!\\r\\nxxx", engine::LogLevel::Info));
    EXPECT_TRUE(log_.Has("text:" + MorvikGames::Config::LogExcerpt(body), engine::LogLevel::Info));
}

TEST_F(ConfigManagerTest, WithoutRemoteHandlerPackedRecordIsPublished) {
    ConfigTestServer server;
    server.Reply(500, "");
    Packed(Doc({{"UserA", 100}}, 22));
    // With no remote handler there is nothing to wait for: one failed request, then the packed
    // record is final and is published as the remote one, so IsRemoteConfigLoaded() is true
    // although the server answered 500.
    Start(server.Url("/cfg"), /*withRemoteHandler=*/false);
    ASSERT_TRUE(Step([&] { return !Manager::Instance().IsLoading(); }));
    EXPECT_EQ(server.Count(), 1);
    ASSERT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<IdiomConfig>()->MaxLives, 22);
    EXPECT_EQ(log_.CountOf("Start Load Remote Config!"), 1);
    EXPECT_EQ(log_.CountOf("Remote Config Loaded!"), 1);
}

TEST_F(ConfigManagerTest, ThrowingLoadedHandlerIsLoggedAndLoadGoesOn) {
    ConfigTestServer server;
    server.Reply(200, Doc({{"UserA", 100}}, 20));
    // Added before Start() registers the recording handler, so the throw comes first and would
    // keep loaded_ empty if it escaped.
    Manager::Instance().OnConfigLoadedEvent.Add(
        [](const Record&) { throw std::runtime_error("boom"); });
    Start(server.Url("/cfg"));
    ASSERT_TRUE(Step([&] { return !Manager::Instance().IsLoading(); }));
    EXPECT_EQ(loaded_.size(), 1u);  // the later handler still ran
    EXPECT_EQ(remote_.size(), 1u);
    EXPECT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_TRUE(log_.Has("OnConfigLoadedEvent handler failed: boom", engine::LogLevel::Error));
}

// A third-party loader under the test's control: loadConfig() notes its arguments and waits, and
// getConfig() hands over the replacement text whatever the wait did.
class ScriptedLoader : public ThirdPartyConfigLoader {
public:
    std::string result;
    float frames = 1;  // frames the load takes; negative: never ends
    std::string seenDefault;
    float seenTimeout = -1;

    std::string getConfig() override { return result; }
    // The text is taken by value, so the coroutine owns it across suspensions. With frames at 0 it
    // ends without waiting; below 0 the loop has no end and the manager has to stop it.
    engine::Routine loadConfig(std::string defaultConfig, float timeout) override {
        seenDefault = defaultConfig;
        seenTimeout = timeout;
        for (int i = 0; frames < 0 || i < frames; ++i) co_await engine::NextFrame{};
    }
};

TEST_F(ConfigManagerTest, LoaderHookMayReplaceTheDocument) {
    ConfigTestServer server;
    std::string main =
        Doc({{"UserA", 100}}, 20, ", \"enableConfigLoader\": true, \"configLoaderTimeout\": 2");
    server.Reply(200, main);

    struct Case {
        std::string replacement;
        float frames;
        int expectedLives;
    };
    // A usable replacement wins, giving 40 lives; broken JSON or an empty group list keeps the
    // main document and its 20. In the last case the loader never ends, yet its text is still read
    // after the timeout, so the result is 40 again.
    for (const auto& c :
         {Case{Doc({{"UserA", 100}}, 40), 3, 40}, Case{"not json", 1, 20},
          Case{"{\"configs\": []}", 1, 20}, Case{Doc({{"UserA", 100}}, 40), -1, 40}}) {
        SCOPED_TRACE(c.replacement + " frames " + std::to_string(c.frames));
        TearDown();
        SetUp();
        auto loader = std::make_shared<ScriptedLoader>();
        loader->result = c.replacement;
        loader->frames = c.frames;
        Start(server.Url("/cfg"), true, loader);
        double started = world_->time().realtimeSinceStartup;
        ASSERT_TRUE(Step([&] { return !Manager::Instance().IsLoading(); }));
        EXPECT_EQ(loader->seenDefault, main);
        EXPECT_FLOAT_EQ(loader->seenTimeout, 2);
        ASSERT_EQ(loaded_.size(), 1u);
        EXPECT_EQ(loaded_[0]->MaxLives, c.expectedLives);
        EXPECT_TRUE(
            log_.Has("Start load config from thirdparty config loader!", engine::LogLevel::Info));
        if (c.frames < 0) {
            // A loader that never ends is stopped once its time is up.
            EXPECT_GE(world_->time().realtimeSinceStartup - started, 2.0);
            EXPECT_EQ(world_->RoutineCount(), 0u);
        }
        if (c.expectedLives == 20) {
            EXPECT_TRUE(log_.HasPrefix("thirdparty config parse fail: ", engine::LogLevel::Error));
        }
    }
}

TEST_F(ConfigManagerTest, LoadStopsWithItsHost) {
    ConfigTestServer server;
    server.Reply(503, "");
    Start(server.Url("/cfg"));
    ASSERT_TRUE(Step([&] { return server.Count() >= 1; }));
    world_->Destroy(host_->gameObject());
    world_->Step(0.05f);
    int count = server.Count();
    // The condition never holds, so this runs the full 7 s, longer than both the 1 s and the 5 s
    // retry waits; its false result is expected and ignored.
    Step([] { return false; }, 7);
    EXPECT_LE(server.Count(), count + 1);  // at most the exchange already in flight
    EXPECT_FALSE(Manager::Instance().IsLoading());
}

TEST(ConfigManagerFormat, PositionalTemplate) {
    using MorvikGames::BuildTools::Config::Utils;
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Placeholders may repeat and come in any order, and doubled braces give one literal brace, so
    // {{0}} becomes {0}. An index past the two arguments, a name or an unclosed brace stays as
    // written.
    for (auto c :
         {Case{"u?v={0}&t={1}", "u?v=V&t=T"}, Case{"{1}{0}{1}", "TVT"}, Case{"{{0}}", "{0}"},
          Case{"{2}/{x}/{", "{2}/{x}/{"}, Case{"plain", "plain"}, Case{"", ""}}) {
        EXPECT_EQ(Utils::Format(c.pattern, {"V", "T"}), c.expected) << c.pattern;
    }
}

TEST(GameConfigHelperTest, RemoteConfigOfAnotherTypeIsAnError) {
    // This test has no fixture, so it clears the shared instance itself, and again at the end to
    // keep its record from later tests.
    GameConfigHelper::_Instance.reset();
    EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<IdiomConfig>(), nullptr);
    GameConfigHelper::SetGameConfig(std::make_shared<MorvikGames::Config::DefaultGameConfig>());
    EXPECT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
    // A missing record gives null, but a record of another type throws, so the two cases stay
    // apart.
    EXPECT_THROW(GameConfigHelper::GetRemoteConfig<IdiomConfig>(), std::bad_cast);
    EXPECT_NE(GameConfigHelper::GetRemoteConfig<MorvikGames::Config::DefaultGameConfig>(), nullptr);
    GameConfigHelper::_Instance.reset();
}

}  // namespace
