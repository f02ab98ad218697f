#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "config/AppConfig.h"
#include "config/DefaultGameConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Net.h"
#include "engine/platform/Settings.h"
#include "support/native/NativeBridge.h"
#include "tests/LogCapture.h"
#include "tests/support/net/RecordingServer.h"
#include "tests/tracking/ReportTestContent.h"
#include "tests/tracking/TrackingFakes.h"
#include "tracking/DataTrackingManager.h"
#include "tracking/EventReport.h"
#include "tracking/GameUtils.h"
#include "tracking/MorvikDataTracker.h"
#include "tracking/PrivacyConsent.h"

namespace {

using MorvikGames::Config::DefaultGameConfig;
using MorvikGames::Config::GameConfigHelper;
using MorvikGames::Tracking::PrivacyConsent;
using tracking_test::Params;

struct Ids : support::native::NativeActivity {
    std::string GetOAID() override { return "oaid-1"; }
    std::string GetAndroidId() override { return "aid-1"; }
    std::string GetTelephonyDeviceId() override { return "imei-1"; }
    std::shared_ptr<void> GetApplicationContext() override { return nullptr; }
};

// The record texts the collector received, without their frame, in arrival order.
std::vector<std::string> Records(const net_test::RecordingServer& server) {
    std::vector<std::string> out;
    for (const auto& hit : server.Hits()) {
        EXPECT_EQ(hit.path, "/event");
        EXPECT_GE(hit.body.size(), 4u);
        EXPECT_EQ(hit.body.substr(hit.body.size() - 4), std::string(4, '\0')) << "short frame";
        out.push_back(hit.body.substr(0, hit.body.size() - 4));
    }
    return out;
}

const std::string* Find(const std::vector<std::string>& records, const std::string& event) {
    for (const auto& r : records)
        if (r.rfind("{\"eventName\":\"" + event + "\"", 0) == 0) return &r;
    return nullptr;
}

// Names of the records the tracker took to send (past its gates), in order.
std::vector<std::string> Sent(const testsupport::LogCapture& log) {
    std::vector<std::string> out;
    const std::string prefix = "####Morvik DataTracker: eventId:";
    for (const auto& line : log.Lines())
        if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text.substr(prefix.size()));
    return out;
}

class MorvikDataTrackerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Net::Init();
        dir_ = engine::test::MakeTempDir("data-tracker-test");
        pki_ = new engine::test::TestPki(dir_);
        server_ = new net_test::RecordingServer(*pki_);
    }
    static void TearDownTestSuite() {
        engine::Net::Shutdown();
        delete server_;
        delete pki_;
        std::filesystem::remove_all(dir_);
    }

    void SetUp() override {
        engine::HttpClient::SetCaFile(pki_->CaFile());
        content_ = std::make_unique<report_test::ReportContent>(server_->Url("/event"),
                                                                server_->Url("/MusicError"));
        MorvikGames::Net::EventReport::GetInstance().severUrl = server_->Url("/event");
        engine::Settings::DeleteAll();
        engine::Application::ResetForTests();
        engine::Application::SetIdentifier("com.test.idiom");
        engine::Application::SetVersion("1.2.3");
        engine::Application::SetDeviceModel("Desk \"M\"");
        engine::Application::SetOperatingSystem("Linux 6");
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Application::SetDeviceUniqueIdentifier("udid-1");
        support::native::NativeBridge::SetActivity(std::make_unique<Ids>());
        // Only the tests that read the collector consent: elsewhere records wait and
        // are dropped at the end, so none lands in a later test's count.
        PrivacyConsent::Reset();
        world_ = std::make_unique<engine::World>();
        engine::World::SetCurrent(world_.get());
        log_ = std::make_unique<testsupport::LogCapture>(testsupport::LogCapture::Echo::Quiet);
        MorvikDataTracker::ResetForTests();
        MorvikDataTracker::DoSomething();
        manager_ = DataTrackingManager::Instance();
    }
    void TearDown() override {
        log_.reset();
        GameConfigHelper::SetGameConfig(nullptr);
        world_.reset();
        engine::World::SetCurrent(nullptr);
        support::native::NativeBridge::Reset();
        engine::Application::ResetForTests();
        PrivacyConsent::Reset();
        content_.reset();
        engine::HttpClient::SetCaFile("");
    }

    static std::shared_ptr<DefaultGameConfig> Remote(bool tracker, bool base) {
        auto config = std::make_shared<DefaultGameConfig>();
        config->openDataTracker = tracker;
        config->openDataTrackerBase = base;
        GameConfigHelper::SetGameConfig(config);
        return config;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(1.0f / 60);
    }

    static inline std::string dir_;
    static inline engine::test::TestPki* pki_ = nullptr;
    static inline net_test::RecordingServer* server_ = nullptr;
    std::unique_ptr<report_test::ReportContent> content_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<testsupport::LogCapture> log_;
    DataTrackingManager* manager_ = nullptr;
};

TEST_F(MorvikDataTrackerTest, RecordsReachTheCollectorInMemberOrderEscapedAndFramed) {
    PrivacyConsent::Give();
    auto config = Remote(true, false);
    config->showAtadInfoParameters = true;
    const size_t before = server_->Count();
    const auto from = MorvikGames::Utils::GameUtils::CurrentTimeMillis();
    manager_->trackEvent("Level", Params{{"q", "say \"hi\"\nbye"}},
                         Params{{"callbackInfo", R"({"channel":"c1","adsource_price":1.5})"}});
    Step();  // the start-up record
    ASSERT_TRUE(net_test::StepUntil(*world_, [&] { return server_->Count() == before + 2; }));
    const auto to = MorvikGames::Utils::GameUtils::CurrentTimeMillis();

    auto records = Records(*server_);
    records.erase(records.begin(), records.begin() + static_cast<long>(before));
    // The send time is the one varying member: check its range, then the bytes.
    for (auto& r : records) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r, m, std::regex("\"currentTimeMillis\":\"(\\d+)\"")));
        const long long at = std::stoll(m[1]);
        EXPECT_GE(at, from);
        EXPECT_LE(at, to);
        r = std::regex_replace(r, std::regex("\"currentTimeMillis\":\"\\d+\""),
                               "\"currentTimeMillis\":\"T\"");
    }
    const std::string channel = MorvikGames::BuildTools::Config::AppConfig::Instance().channelID;
    const std::string* level = Find(records, "Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(
        *level,
        R"({"eventName":"Level","userInfo":{"identifier":"com.test.idiom","idfa":"aid-1",)"
        R"("channelID":")" +
            channel +
            R"(","AndroidID":"aid-1","IMEI":"imei-1","OAID":"oaid-1","currentTimeMillis":"T"},)"
            R"("parameters":{"q":"say \"hi\"\nbye"},)"
            R"("atadInfoParameters":{"adsource_price":"1.5","channel":"c1"}})");
    const std::string* init = Find(records, "MorvikDataTracker_Init");
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(*init,
              R"({"eventName":"MorvikDataTracker_Init","userInfo":{"device":"android",)"
              R"("deviceModel":"Desk \"M\"","operatingSystem":"Linux 6","version":"1.2.3",)"
              R"("idfa":"aid-1","internet":"ReachableViaLocalAreaNetwork","currentTimeMillis":"T",)"
              R"("identifier":"com.test.idiom","udid":"udid-1","channelID":")" +
                  channel +
                  R"(","AndroidID":"aid-1","IMEI":"imei-1","OAID":"oaid-1"},)"
                  R"("parameters":{},"atadInfoParameters":{}})");
}

TEST_F(MorvikDataTrackerTest, TheRemoteSwitchesGateEventsBaseEventsAndTheStartUpRecord) {
    struct Case {
        const char* name;
        bool remote, tracker, base;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"no remote record", false, false, false, {}},
        {"base only", true, false, true, {"Base_Reception"}},
        {"tracker only", true, true, false, {"E", "MorvikDataTracker_Init"}},
        {"both", true, true, true, {"E", "Base_Reception", "MorvikDataTracker_Init"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorvikDataTracker::IsTrackInit = false;
        GameConfigHelper::SetGameConfig(nullptr);
        if (c.remote) Remote(c.tracker, c.base);
        testsupport::LogCapture log;
        manager_->trackEvent("E", std::nullopt, std::nullopt);
        MorvikDataTracker::trackBase("Base_Reception", std::nullopt);
        Step(3);
        EXPECT_EQ(Sent(log), c.sent);
    }
    // What was dropped before a record existed is gone: the record arriving later
    // brings only the start-up record.
    MorvikDataTracker::IsTrackInit = false;
    GameConfigHelper::SetGameConfig(nullptr);
    testsupport::LogCapture log;
    manager_->trackEvent("Early", std::nullopt, std::nullopt);
    Step();
    Remote(true, true);
    Step(3);
    EXPECT_EQ(Sent(log), std::vector<std::string>{"MorvikDataTracker_Init"});
}

TEST_F(MorvikDataTrackerTest, AdFieldsArePickedDefaultsFirstThenTheConfiguredList) {
    struct Case {
        const char* callback;  // null: no "callbackInfo" entry
        bool show;
        std::vector<std::string> list;
        MorvikDataTracker::UserBlock picked;
        bool error;
    };
    const Case cases[] = {
        {R"({"channel":"ch","adsource_price":"2","other":1})",
         true,
         {},
         {{"adsource_price", "2"}, {"channel", "ch"}},
         false},
        {R"({"channel":"ch","adunit_format":"rv","publisher_revenue":0.5,"adsource_index":3,)"
         R"("adsource_price":"2"})",
         true,
         {},
         {{"adsource_index", "3"},
          {"adsource_price", "2"},
          {"publisher_revenue", "0.5"},
          {"adunit_format", "rv"},
          {"channel", "ch"}},
         false},
        {R"({"network_firm_id":8,"channel":"ch"})",
         true,
         {"channel", "network_firm_id", "absent"},
         {{"channel", "ch"}, {"network_firm_id", "8"}},
         false},
        {R"({"channel":"ch"})", false, {}, {}, false},
        {nullptr, true, {}, {}, false},
        {R"({"channel":)", true, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback ? c.callback : "none");
        auto config = Remote(true, false);
        config->showAtadInfoParameters = c.show;
        config->atadInfoParameters = c.list;
        Params ad{{"position", "home"}};
        if (c.callback) ad["callbackInfo"] = c.callback;
        testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
        EXPECT_EQ(MorvikDataTracker::PickAtadInfo(ad), c.picked);
        EXPECT_EQ(log.HasPrefix("Error:", engine::LogLevel::Error), c.error);
    }
}

TEST_F(MorvikDataTrackerTest, FocusChangesSendTheForegroundAndBackgroundEvents) {
    Remote(false, true);
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyFocus(true);
    Step();
    EXPECT_EQ(Sent(*log_), (std::vector<std::string>{"Base_Backstage", "Base_Reception"}));
}

TEST_F(MorvikDataTrackerTest, NothingLeavesBeforeTheConsentAndEverythingHeldGoesAfter) {
    Remote(true, true);
    const size_t before = server_->Count();
    manager_->trackEvent("Level", Params{{"levelId", "1"}}, std::nullopt);
    Step();  // the start-up record, with every device id
    for (int i = 0; i < 30; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server_->Count(), before) << "a record left before the consent";
    EXPECT_EQ(Sent(*log_), (std::vector<std::string>{"Level", "MorvikDataTracker_Init"}));

    PrivacyConsent::Give();
    ASSERT_TRUE(net_test::StepUntil(*world_, [&] { return server_->Count() == before + 2; }));
    auto records = Records(*server_);
    records.erase(records.begin(), records.begin() + static_cast<long>(before));
    EXPECT_NE(Find(records, "Level"), nullptr);
    EXPECT_NE(Find(records, "MorvikDataTracker_Init"), nullptr);
}

}  // namespace
