/*
 * Exercises the update plugin in three ways: the pure version comparison, the coroutine that
 * fetches an announcement and may prompt, and the calls passed straight to the native side. The
 * fixture attaches the plugin to an object in its own world and gives it a recorder in place of
 * the native layer. Replies come from a local server, and stepping the world moves the fetch
 * forward until the routine ends; the recorded calls then tell whether a prompt was shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConfigTestServer.h"
#include "ConfigTestSupport.h"
#include "config/AppUpdatePlugin.h"
#include "engine/platform/Application.h"

using MorvikGames::BuildTools::Config::AppUpdatePlugin;
using MorvikGames::BuildTools::Config::IAppUpdateNative;
using namespace config_test;

namespace {

// Each call becomes one string with its arguments, so a single comparison checks the method, the
// flag and the texts; force shows as 1 or 0.
struct RecordingNative : IAppUpdateNative {
    std::vector<std::string> calls;
    void init(bool isGooglePlay) override { calls.push_back(isGooglePlay ? "init 1" : "init 0"); }
    void checkUpdate(const std::string& url) override { calls.push_back("check " + url); }
    void showUpdatePrompt(bool force, const std::string& title, const std::string& desc,
                          const std::string& url) override {
        calls.push_back("prompt " + std::string(force ? "1 " : "0 ") + title + "|" + desc + "|" +
                        url);
    }
};

TEST(AppUpdatePluginVersions, CompareAsWholeNumbers) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    };
    // Parts compare as numbers, so 1.10 beats 1.9 because 10 is above 9, and missing parts count
    // as zero, so 1.2 equals 1.2.0. An empty, non-digit, negative or overflowing part gives no
    // order at all, which callers must keep apart from 0.
    for (auto c : {Case{"1.10", "1.9", 1}, Case{"1.9", "1.10", -1}, Case{"1.2", "1.2.0", 0},
                   Case{"2", "1.99.99", 1}, Case{"1.2.1", "1.2", 1}, Case{"0.0", "0", 0},
                   Case{"1.2a", "1.2", std::nullopt}, Case{"1..2", "1.2", std::nullopt},
                   Case{"", "1", std::nullopt}, Case{"1.-1", "1", std::nullopt},
                   Case{"99999999999999999999999", "1", std::nullopt}}) {
        EXPECT_EQ(AppUpdatePlugin::CompareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
    }
}

class AppUpdatePluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<engine::World>();
        engine::World::SetCurrent(world_.get());
        plugin_ = world_->CreateGameObject("update")->AddComponent<AppUpdatePlugin>();
        native_ = std::make_shared<RecordingNative>();
        plugin_->SetNative(native_);
    }
    void Check(const std::string& url) {
        // The ASSERT leaves just this helper on a timeout; the caller's own checks still run.
        auto run = plugin_->StartRoutine(plugin_->CheckIosUpdate(url));
        ASSERT_TRUE(StepUntil(
            *world_, [&] { return !run.IsRunning(); }, 30));
    }
    std::unique_ptr<engine::World> world_;
    AppUpdatePlugin* plugin_ = nullptr;
    std::shared_ptr<RecordingNative> native_;
    LogCapture log_;
};

TEST_F(AppUpdatePluginTest, PromptsOnlyForANewerAnnouncedVersion) {
    ConfigTestServer server;
    struct Case {
        std::string reply;
        bool prompt;
    };
    engine::Application::SetVersion("1.9");
    for (
        const auto& c : {
            Case{
                R"({"updateOn": true, "newVersion": "1.10", "forceUpdate": true, "updateURL": "u"})",
                true},
            Case{R"({"updateOn": false, "newVersion": "1.10"})", false},
            Case{R"({"updateOn": true, "newVersion": "1.9.0"})", false},
            Case{R"({"updateOn": true, "newVersion": "1.8"})", false},
            Case{R"({"updateOn": true, "newVersion": "2.beta"})", false},
            Case{R"(not json)", false},
        }) {
        SCOPED_TRACE(c.reply);
        // One recorder serves all the cases, so an earlier prompt must be dropped first.
        native_->calls.clear();
        server.Reply(200, c.reply);
        Check(server.Url("/update"));
        if (c.prompt) {
            ASSERT_EQ(native_->calls.size(), 1u);
            // The reply has no title or description, so the default texts appear.
            EXPECT_EQ(native_->calls[0], "prompt 1 更新版本|发现新版本，是否更新?|u");
            EXPECT_TRUE(
                log_.Has("found update: oldVersion:1.9, newVersion:1.10", engine::LogLevel::Info));
        } else {
            EXPECT_TRUE(native_->calls.empty());
        }
    }
}

TEST_F(AppUpdatePluginTest, FetchFailureIsLoggedWithoutPrompt) {
    ConfigTestServer server;
    // The body alone would justify a prompt, so the status must be what prevents it.
    server.Reply(500, R"({"updateOn": true, "newVersion": "99"})");
    Check(server.Url("/update"));
    EXPECT_TRUE(native_->calls.empty());
    EXPECT_TRUE(log_.Has("fetch update url fail:HTTP 500", engine::LogLevel::Error));
    EXPECT_TRUE(log_.Has("update url:" + server.Url("/update"), engine::LogLevel::Info));
}

TEST_F(AppUpdatePluginTest, NativeCheckGetsTheTimeFilledIn) {
    plugin_->Init(true);
    plugin_->CheckUpdate("https://up.invalid/check?t={0}");
    ASSERT_EQ(native_->calls.size(), 2u);
    EXPECT_EQ(native_->calls[0], "init 1");
    const std::string prefix = "check https://up.invalid/check?t=";
    // rfind with position 0 tests for a prefix; what follows must be a 13-digit millisecond count.
    ASSERT_EQ(native_->calls[1].rfind(prefix, 0), 0u);
    std::string t = native_->calls[1].substr(prefix.size());
    EXPECT_EQ(t.size(), 13u);
    EXPECT_EQ(t.find_first_not_of("0123456789"), std::string::npos);
}

}  // namespace
