/*
 * Drives DataTrackingManager with recorded services and local trackers, and checks what an event
 * turns into on both sides. An event passes through the manager to the registered trackers and on
 * to the services, whose calls are kept as lines of text in order and read through Calls(). The
 * fixture makes its world current before it asks for the manager, which sits on a game object in
 * that world. Tests clear Calls() after a setup step, so that the lines compared come from the
 * step under test. The last test uses the desktop services directly, without a manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/AppConfig.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "support/native/DesktopNative.h"
#include "support/native/NativeMessages.h"
#include "tests/LogCapture.h"
#include "tests/tracking/TrackingFakes.h"
#include "tracking/DataTrackingManager.h"
#include "tracking/GameUtils.h"
#include "tracking/sdk/DesktopAnalytics.h"

namespace {

using MorvikGames::BuildTools::Config::AppConfig;
using tracking_test::Params;

// One trackEvent call as a tracker received it. The optionals keep "no parameters" apart from "an
// empty set of parameters", which the tests compare as different results.
struct Seen {
    std::string name;
    std::string label;
    std::optional<Params> parameters;
    std::optional<Params> ad;
};

class RecordingTracker : public MorvikGames::Tracking::DataTracker {
public:
    std::vector<Seen> seen;
    std::vector<std::string> levels;
    void init(const std::string&) override {}
    void trackEvent(const std::string& name, const std::string& label,
                    const std::optional<Params>& parameters,
                    const std::optional<Params>& ad) override {
        seen.push_back({name, label, parameters, ad});
    }
    void trackLevel(const std::string& type, const std::string& level) override {
        levels.push_back(type + ":" + level);
    }
};

// Fails on both kinds of tracking call, to show that the manager catches the exception and goes on
// with the next tracker.
class ThrowingTracker : public MorvikGames::Tracking::DataTracker {
public:
    void init(const std::string&) override {}
    void trackEvent(const std::string&, const std::string&, const std::optional<Params>&,
                    const std::optional<Params>&) override {
        throw std::runtime_error("tracker broke");
    }
    void trackLevel(const std::string&, const std::string&) override {
        throw std::runtime_error("level broke");
    }
};

class DataTrackingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::SetCurrent(&world);
        engine::Settings::DeleteAll();
        manager = DataTrackingManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    // The current-world pointer is cleared here because the world is a member of the fixture and
    // ends right after. Settings are wiped on both sides of a test, so a stored userLabel cannot
    // leak into the next one.
    void TearDown() override {
        engine::World::SetCurrent(nullptr);
        engine::Settings::DeleteAll();
    }
    // Destroys the manager; the next Instance() makes a fresh one.
    void DropManager() {
        world.Destroy(manager->gameObject());
        // Flush completes the destruction before the method returns; the init test reads the
        // "td.end" call straight afterwards.
        world.Flush();
    }
    std::vector<std::string>& Calls() { return *services.calls; }

    // Builds the smallest configuration the tests need. An empty AppsFlyer key or Rangers id
    // leaves that service out of Init, as the cases of the init test show.
    static AppConfig Config(const std::string& appFlyersKey, const std::string& rangersId = "") {
        AppConfig config;
        config.applicationID = "app.id";
        config.channelID = "chan";
        config.appFlyersKey = appFlyersKey;
        config.RangersAppLogId = rangersId;
        MorvikGames::BuildTools::Config::LocalizedConfig localized;
        localized.lang = "cn";
        localized.talkingDataKey = "td-key";
        config.localizedConfigs = {localized};
        return config;
    }

    engine::World world;
    tracking_test::RecordedServices services;
    DataTrackingManager* manager = nullptr;
};

TEST_F(DataTrackingManagerTest, AThrowingTrackerStopsNeitherLaterTrackersNorTheServices) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    // The stored label travels with the event: it shows up both in the tracker's record and in the
    // "td.event Level UserB" line.
    engine::Settings::SetString("userLabel", "UserB");
    manager->InitAppsFlyer("af-key");
    Calls().clear();
    ThrowingTracker broken;
    RecordingTracker recorder;
    // Registered first on purpose: the recorder can get its events only if the manager survives
    // the exception thrown before its turn.
    manager->RegisterTracker(broken);
    manager->RegisterTracker(recorder);

    manager->trackEvent("Level", Params{{"levelId", "3"}}, Params{{"callbackInfo", "{}"}});
    manager->trackEvent("Interstitial_RequestShow", std::nullopt, std::nullopt);

    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[0].label, "UserB");
    EXPECT_EQ(recorder.seen[0].parameters, (Params{{"levelId", "3"}}));
    EXPECT_EQ(recorder.seen[0].ad, (Params{{"callbackInfo", "{}"}}));
    EXPECT_FALSE(recorder.seen[1].parameters.has_value());
    // For an event the TalkingData line comes before the AppsFlyer one. Without parameters the
    // first is sent by name alone and the second with null, which differs from an empty map.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{
                  "td.event Level UserB {levelId=3}", "af.event Level {levelId=3}",
                  "td.event Interstitial_RequestShow", "af.event Interstitial_RequestShow null"}));
    EXPECT_EQ(log.CountOf("+++++++++++++++++++++trackEvent:Level, jsonParams:{\"levelId\":\"3\"}"),
              1);
    EXPECT_EQ(log.CountOf("+++++++++++++++++++++trackEvent:Interstitial_RequestShow, jsonParams:"),
              1);
    EXPECT_EQ(log.Errors().size(), 2u) << "one per event, from the broken tracker";

    // Levels are fanned out with the same protection: the broken tracker throws here too, and the
    // recorder still gets its call.
    manager->trackLevel("start", "4");
    EXPECT_EQ(recorder.levels, std::vector<std::string>{"start:4"});
}

// The fan-out's log line carries the parameters as compact, escaped JSON.
TEST_F(DataTrackingManagerTest, TheLogLineWritesParametersAsTheJsonWriterDoes) {
    // Covers the places where a hand-written JSON writer easily differs: no entries, key order,
    // quotes and backslashes, control characters such as \x01, text outside ASCII, and bytes that
    // are not valid UTF-8.
    const Params cases[] = {
        {},
        {{"b", "2"}, {"a", "1"}},
        {{"q", "say \"hi\" \\ back"}},
        {{"nl", "one\ntwo\t\x01"}},
        {{"名", "成语"}},
        {{"bad", "\xff\xfe"}},
    };
    for (const Params& p : cases) {
        testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
        manager->trackEvent("E", p, std::nullopt);
        // The library's own output is the reference: -1 means no line breaks or indentation, false
        // leaves characters outside ASCII unescaped, and the replace handler writes U+FFFD for
        // invalid bytes where the default would throw.
        const std::string expected =
            "+++++++++++++++++++++trackEvent:E, jsonParams:" +
            nlohmann::json(p).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        EXPECT_EQ(log.CountOf(expected), 1) << expected;
    }
}

TEST_F(DataTrackingManagerTest, ATrackerTypeRegistersOnce) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    RecordingTracker first;
    RecordingTracker second;
    manager->RegisterTracker(first);
    // A second object of the same class is refused with a logged error and gets no events; the
    // type counts, not the object.
    manager->RegisterTracker(second);
    manager->trackEvent("E", std::nullopt, std::nullopt);
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_TRUE(second.seen.empty());
    EXPECT_TRUE(
        log.Has("Tracker [RecordingTracker] has been registered!", engine::LogLevel::Error));
}

TEST_F(DataTrackingManagerTest, InitStartsTheServicesInOrderAndEnterGameNeverReachesAppsFlyer) {
    // The size is fixed first because the EnterGame event carries it as its parameters.
    engine::Canvas::SetScreenSize(1080, 1920);
    struct Case {
        std::string appFlyersKey;
        std::string rangersId;
        std::vector<std::string> calls;
    };
    // The calls common to all cases. The double space after EnterGame is an empty label between
    // the name and the parameters.
    const std::vector<std::string> start = {
        "td.log 1", "td.start td-key chan", "td.exceptions 1",
        "td.event EnterGame  {ScreenHeight=1920,ScreenWidth=1080}"};
    auto with = [&](std::vector<std::string> more) {
        auto all = start;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // AppsFlyer and Rangers start after EnterGame has been sent, so the expected lists hold no
    // "af.event EnterGame" line even with a key set.
    const Case cases[] = {
        {"", "", start},
        {"af-key", "",
         with({"af.key af-key", "af.app app.id", "af.start AppsFlyerTrackerCallbacks"})},
        {"", "ral-id", with({"ral.init ral-id default", "ral.log 1", "ral.play 1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appFlyersKey + "/" + c.rangersId);
        // A fresh manager for each case, so that a service started by one case does not stay
        // started in the next.
        DropManager();
        manager = DataTrackingManager::Instance();
        Calls().clear();
        manager->Init(Config(c.appFlyersKey, c.rangersId));
        EXPECT_EQ(Calls(), c.calls);
        Calls().clear();
        manager->trackEvent("E", std::nullopt, std::nullopt);
        // An event makes one call for TalkingData and a second one if AppsFlyer was started. The
        // Rangers case also expects one, as that service gets no events from here.
        EXPECT_EQ(Calls().size(), c.appFlyersKey.empty() ? 1u : 2u);
    }
    testsupport::LogCapture log;
    Calls().clear();
    // The manager pointer is stale from here on; TearDown does not use it.
    DropManager();
    EXPECT_EQ(Calls(), std::vector<std::string>{"td.end"});
    EXPECT_TRUE(log.Has("onDestroy"));
}

TEST_F(DataTrackingManagerTest, NativeEventsAreReadFromJson) {
    struct Case {
        const char* method;
        const char* json;
        std::vector<Seen> expected;
        const char* error;  // logged error, or null
    };
    // Values are turned into text, so the number 2 arrives as "2", and parameters that are no
    // object arrive as an empty map. A missing event name or an empty message is dropped silently,
    // while broken JSON is dropped with an error. The iOS messages are flat: position becomes a
    // parameter, callbackInfo goes to the ad data, and the key "other" is left out.
    const Case cases[] = {
        {"NativeTrackEvent",
         R"({"eventName":"ad_show","parameters":{"p":"1","n":2},"atadInfoParameters":{"callbackInfo":"{}"}})",
         {{"ad_show", "", Params{{"n", "2"}, {"p", "1"}}, Params{{"callbackInfo", "{}"}}}},
         nullptr},
        {"NativeTrackEvent",
         R"({"eventName":"x","parameters":5})",
         {{"x", "", Params{}, Params{}}},
         nullptr},
        {"NativeTrackEvent", R"({"parameters":{"p":"1"}})", {}, nullptr},
        {"NativeTrackEvent", "", {}, nullptr},
        {"NativeTrackEvent", "{not json", {}, "JavaTrackEvent Error"},
        {"IOSNativeTrackEvent",
         R"({"eventName":"ios","position":"home","callbackInfo":"{\"a\":1}","other":1})",
         {{"ios", "", Params{{"position", "home"}}, Params{{"callbackInfo", "{\"a\":1}"}}}},
         nullptr},
        {"IOSNativeTrackEvent", "[1", {}, "IOSrackEvent Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
        RecordingTracker recorder;
        manager->RegisterTracker(recorder);
        // True for the broken messages as well: the message was delivered, and the parse error
        // stays inside the manager's handler.
        EXPECT_TRUE(
            support::native::NativeMessages::SendMessage("DataTrackingManager", c.method, c.json));
        // Stops the test on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(recorder.seen.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(recorder.seen[i].name, c.expected[i].name);
            EXPECT_EQ(recorder.seen[i].parameters, c.expected[i].parameters);
            EXPECT_EQ(recorder.seen[i].ad, c.expected[i].ad);
        }
        if (c.error)
            EXPECT_TRUE(log.HasError(c.error));
        else
            EXPECT_TRUE(log.Errors().empty());
        // The recorder ends with this round, and its type can be registered only once, so without
        // this the next round's recorder would be refused.
        manager->UnregisterTracker(recorder);
    }
}

TEST_F(DataTrackingManagerTest, TrackingIOStartsOnlyWhenTheBuildAsksForIt) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    AppConfig config = Config("");
    config.trackingIOKey = "tio-key";
    manager->Init(config);
    Calls().clear();
    // A key alone is not enough: with the manual flag left unset the call does nothing.
    manager->trackingIOManualInit();
    EXPECT_TRUE(Calls().empty());
    config.trackingIOManualInit = true;
    manager->Init(config);
    Calls().clear();
    manager->trackingIOManualInit();
    // The manager passes both calls on to the service. Ignoring a second start is left to the
    // service, as the desktop one does in the test below.
    manager->trackingIOManualInit();
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"tio.start tio-key chan", "tio.start tio-key chan"}));
    EXPECT_EQ(log.CountOf("TrackingIO manual init!"), 2);

    manager->trackingRegister();
    manager->trackingLogin();
    EXPECT_EQ(log.CountOf("tracking Register:" + MorvikGames::Utils::GameUtils::GetAccount()), 1);
    EXPECT_EQ(log.CountOf("tracking login:" + MorvikGames::Utils::GameUtils::GetAccount()), 1);
}

// The desktop services send nothing; a second start is only logged.
TEST(DesktopAnalyticsTest, ASecondStartIsLoggedAndNotRepeated) {
    using namespace MorvikGames::Tracking;
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    DesktopTalkingData talkingData;
    DesktopAppsFlyer appsFlyer;
    DesktopTrackingIO trackingIO;
    support::native::DesktopRangersAppLog rangers;
    // The first pass starts the four services and the second must only log, so each start line and
    // each "again" line is expected exactly once.
    for (int i = 0; i < 2; ++i) {
        talkingData.StartSession("k", "c");
        appsFlyer.Start("cb");
        trackingIO.Start("k", "c");
        rangers.Init("id", "default");
    }
    for (const char* started : {"TalkingData.StartSession(k, c)", "AppsFlyer.Start(cb)",
                                "TrackingIO.Start(k, c)", "RangersAppLogPlugin.Init(id, default)"})
        EXPECT_EQ(log.CountOf(started), 1) << started;
    for (const char* again : {"TalkingData.StartSession: a session is running; not started again",
                              "AppsFlyer.Start: already started; not started again",
                              "TrackingIO.Start: already started; not started again",
                              "RangersAppLogPlugin.Init: already started; not started again"})
        EXPECT_EQ(log.CountOf(again), 1) << again;
    // Ending the session clears the running state, so the next start counts as a real one and logs
    // its line a second time.
    talkingData.EndSession();
    talkingData.StartSession("k", "c");
    EXPECT_EQ(log.CountOf("TalkingData.StartSession(k, c)"), 2) << "a new session after the end";
}

}  // namespace
