/*
 * Covers how the application configuration is built from JSON, either through the singleton that
 * reads the packed file or straight from text, and how its lookups choose a value. Two things
 * persist beyond one object: the singleton and the channel kept in the engine settings. The
 * fixture therefore clears both around each test, and captured log lines show which faults were
 * reported instead of thrown. The last test checks a small capitalising helper and needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "config/AppConfig.h"
#include "config/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

using MorvikGames::BuildTools::Config::AppConfig;
using MorvikGames::BuildTools::Config::Utils;

namespace {

class AppConfigTest : public ::testing::Test {
protected:
    // The capture is built last, after the singleton is dropped, so Errors() counts what the test
    // body causes. TearDown() undoes the steps in reverse.
    void SetUp() override {
        engine::Settings::DeleteAll();
        AppConfig::ResetInstance();
        log_.emplace();
    }
    void TearDown() override {
        log_.reset();
        AppConfig::ResetInstance();
        engine::Settings::DeleteAll();
    }
    std::vector<std::string> Errors() const { return log_->Errors(); }
    std::optional<config_test::LogCapture> log_;
};

TEST_F(AppConfigTest, LoadsPackedDocumentOnce) {
    config_test::ContentDir content("app-config");
    content.Write("Configs/AppConfig.json", R"({
        "applicationID": "app-1",
        "channelID": "storeA",
        "localizedConfigs": [{"lang": "en", "configURL": "http://127.0.0.1/en?v={0}&t={1}"},
                             {"lang": "cn", "configURL": "http://127.0.0.1/cn?v={0}&t={1}"}],
        "trackingIOEvent": ["level_up", "e1", "pay", "e2"],
        "thinkingdatEvent": ["a", "b"],
        "isRequestPermission": false,
        "unknownKey": 5
    })");
    AppConfig& a = AppConfig::Instance();
    EXPECT_EQ(&a, &AppConfig::Instance());
    EXPECT_EQ(a.applicationID, "app-1");
    EXPECT_FALSE(a.isRequestPermission);
    EXPECT_FALSE(a.trackingIOManualInit);
    ASSERT_EQ(a.localizedConfigs.size(), 2u);
    // The event list is flat, with names and values alternating: level_up gives e1 and pay gives
    // e2. A value such as e1 is no key, so looking it up finds nothing.
    EXPECT_EQ(a.GetTrackingIOEvent("pay"), "e2");
    EXPECT_EQ(a.GetTrackingIOEvent("level_up"), "e1");
    EXPECT_EQ(a.GetTrackingIOEvent("e1"), std::nullopt);
    EXPECT_EQ(a.GetThinkingdatEvent("a"), "b");
    EXPECT_TRUE(log_->Has("channelID is storeA", engine::LogLevel::Info));
}

TEST_F(AppConfigTest, MissingOrBrokenDocumentFallsBackToDefaults) {
    config_test::ContentDir content("app-config-empty");
    AppConfig& a = AppConfig::Instance();
    EXPECT_EQ(a.channelID, "default");
    EXPECT_TRUE(a.isRequestPermission);
    // Instance() turns the missing file into one logged error and default values, whereas FromText
    // passes parse and type errors on as exceptions.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_THROW(AppConfig::FromText("{\"channelID\": 3}"), engine::JsonError);
    EXPECT_THROW(AppConfig::FromText("[1]"), engine::JsonError);
}

TEST_F(AppConfigTest, OddEventListsLogAndLeaveMapsEmpty) {
    AppConfig odd = AppConfig::FromText(
        R"({"trackingIOEvent": ["a", "b", "c"], "thinkingdatEvent": ["x", "y"]})");
    EXPECT_TRUE(odd.trackingIOEventDict.empty());
    EXPECT_TRUE(odd.thinkingdatEventDict.empty());
    // One odd list is enough to stop the build early: the well-formed x, y pair is not mapped
    // either, and the channel is not stored.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "热云事件配置长度必须是偶数!");
    EXPECT_FALSE(engine::Settings::HasKey(AppConfig::CHANNEL_ID_KEY));  // channel not logged

    AppConfig oddSecond = AppConfig::FromText(
        R"({"trackingIOEvent": ["a", "b", "a", "c"], "thinkingdatEvent": ["x"]})");
    EXPECT_EQ(oddSecond.GetTrackingIOEvent("a"), "c");  // later pair wins
    EXPECT_TRUE(oddSecond.thinkingdatEventDict.empty());
    // The captured errors add up over the test, one from each build.
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(AppConfigTest, ChannelSticksAcrossBuilds) {
    AppConfig first = AppConfig::FromText(R"({"channelID": "storeA"})");
    EXPECT_EQ(first.GetChannelID(), "storeA");
    AppConfig later = AppConfig::FromText(R"({})");
    // The field holds what this document says, while GetChannelID() prefers the value stored by
    // the first build.
    EXPECT_EQ(later.channelID, "default");
    EXPECT_EQ(later.GetChannelID(), "storeA");
    EXPECT_EQ(engine::Settings::GetString(AppConfig::CHANNEL_ID_KEY), "storeA");
}

TEST_F(AppConfigTest, LanguageAndLocalizedEntry) {
    struct Case {
        engine::Language language;
        const char* lang;
    };
    for (auto c :
         {Case{engine::Language::ChineseTraditional, "cn"},
          Case{engine::Language::ChineseSimplified, "cn"}, Case{engine::Language::Chinese, "cn"},
          Case{engine::Language::Japanese, "en"}, Case{engine::Language::English, "en"}}) {
        engine::Application::SetSystemLanguage(c.language);
        EXPECT_EQ(AppConfig::lang(), c.lang);
    }
    AppConfig a = AppConfig::FromText(
        R"({"localizedConfigs": [{"lang": "en", "configURL": "E"}, {"lang": "cn", "configURL": "C"}]})");
    // With no argument the entry is looked up by the system language, here cn.
    engine::Application::SetSystemLanguage(engine::Language::ChineseSimplified);
    EXPECT_EQ(a.GetLocalizedConfig().configURL, "C");
    EXPECT_EQ(a.GetLocalizedConfig("jp").configURL, "E");  // no entry: the first one
    EXPECT_EQ(a.GetLocalizedConfig("CN").configURL, "E");  // exact match only

    AppConfig none = AppConfig::FromText("{}");
    // An empty list has no first entry to fall back on, so a blank one is returned and an error is
    // logged.
    EXPECT_EQ(none.GetLocalizedConfig("cn").configURL, "");
    EXPECT_FALSE(Errors().empty());
}

TEST_F(AppConfigTest, FakeOrRealApplicationID) {
    engine::Application::SetIdentifier("com.example.idiom");
    EXPECT_EQ(AppConfig::FromText("{}").GetFakeOrRealApplicationID(), "com.example.idiom");
    EXPECT_EQ(AppConfig::FromText(R"({"fakeApplicationID": "fake"})").GetFakeOrRealApplicationID(),
              "fake");
}

TEST(Utils, Capitialize) {
    EXPECT_EQ(Utils::Capitialize("debug"), "Debug");
    EXPECT_EQ(Utils::Capitialize("Max"), "Max");
    EXPECT_EQ(Utils::Capitialize("9lives"), "9lives");
    EXPECT_EQ(Utils::Capitialize(""), "");
    EXPECT_EQ(Utils::Capitialize(static_cast<const char*>(nullptr)), "");
}

}  // namespace
