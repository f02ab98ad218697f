/*
 * Checks which logged errors become reports and what is posted for them. An error goes from the
 * log to ErrorReport, passes the gates for configuration, level, spacing and repeats, and is then
 * logged with a fixed prefix and posted to a local HTTPS server. Most checks count the prefixed
 * log lines, which appear without waiting for the network; one test reads the posted body. The
 * server is shared by the suite, while world, clock, content and log capture are renewed for each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "config/DefaultGameConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Net.h"
#include "tests/LogCapture.h"
#include "tests/support/net/RecordingServer.h"
#include "tests/tracking/ReportTestContent.h"
#include "tracking/ErrorReport.h"
#include "tracking/HttpReport.h"
#include "tracking/PrivacyConsent.h"

namespace {

using MorvikGames::Config::DefaultGameConfig;
using MorvikGames::Config::GameConfigHelper;
using MorvikGames::Net::ErrorReport;
using Clock = ErrorReport::Clock;

constexpr const char* kReported = "错误日志汇报:";

class ErrorReportTest : public ::testing::Test {
protected:
    // The server and its certificates are made once for the suite, so its hit count grows from
    // test to test.
    static void SetUpTestSuite() {
        engine::Net::Init();
        MorvikGames::Tracking::PrivacyConsent::Give();
        dir_ = engine::test::MakeTempDir("error-report-test");
        pki_ = new engine::test::TestPki(dir_);
        server_ = new net_test::RecordingServer(*pki_);
    }
    static void TearDownTestSuite() {
        // Reports may still be in flight; they must end before the servers and the
        // process's statics go.
        engine::Net::Shutdown();
        delete server_;
        delete pki_;
        std::filesystem::remove_all(dir_);
    }

    void SetUp() override {
        // The client must trust the test certificate authority before it can talk to the local
        // server.
        engine::HttpClient::SetCaFile(pki_->CaFile());
        content_ = std::make_unique<report_test::ReportContent>(server_->Url("/event"),
                                                                server_->Url("/MusicError"));
        world_ = std::make_unique<engine::World>();
        engine::World::SetCurrent(world_.get());
        // The clock reads now_ of this fixture object, so TearDown has to take it away before the
        // object ends.
        ErrorReport::SetClock([this] { return now_; });
        ErrorReport::DoSomething();
        log_ = std::make_unique<testsupport::LogCapture>(testsupport::LogCapture::Echo::Quiet);
    }
    void TearDown() override {
        log_.reset();
        ErrorReport::Uninstall();
        ErrorReport::SetClock(nullptr);
        // Back to no configuration at all, the state in which the gate test logs its first error.
        GameConfigHelper::SetGameConfig(nullptr);
        world_.reset();
        engine::World::SetCurrent(nullptr);
        content_.reset();
        engine::HttpClient::SetCaFile("");
    }

    static void RemoteConfig(bool openErrorReport) {
        auto config = std::make_shared<DefaultGameConfig>();
        config->openErrorReport = openErrorReport;
        GameConfigHelper::SetGameConfig(config);
    }
    // Time moves only by this call, so the spacing rule can be tested without sleeping.
    void Advance(double seconds) {
        now_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
    int Reports() const { return static_cast<int>(Reported().size()); }
    // Reads the reports from the captured log, so a report counts once it is logged, whether or
    // not its post has arrived.
    std::vector<std::string> Reported() const {
        std::vector<std::string> out;
        for (const auto& l : log_->Lines())
            if (l.text.rfind(kReported, 0) == 0) out.push_back(l.text);
        return out;
    }

    static std::string dir_;
    static engine::test::TestPki* pki_;
    static net_test::RecordingServer* server_;
    std::unique_ptr<report_test::ReportContent> content_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<testsupport::LogCapture> log_;
    Clock::time_point now_ = Clock::time_point() + std::chrono::hours(1);
};

std::string ErrorReportTest::dir_;
engine::test::TestPki* ErrorReportTest::pki_ = nullptr;
net_test::RecordingServer* ErrorReportTest::server_ = nullptr;

TEST_F(ErrorReportTest, PostsTheFramedReportTextToTheErrorEndpoint) {
    RemoteConfig(true);
    // Earlier tests may have left hits on the shared server, so the new one is counted from here.
    const size_t before = server_->Count();
    engine::Log::Exception("boom", "at Level.Load()");
    ASSERT_TRUE(net_test::StepUntil(*world_, [&] { return server_->Count() == before + 1; }));
    const net_test::Hit hit = server_->Hits().back();
    EXPECT_EQ(hit.path, "/MusicError");
    // The text is compared at its start and its end, because the time between them varies.
    const std::string head = "APPIdentifier:" + engine::Application::Identifier() +
                             "\nAppVersion:" + engine::Application::Version() +
                             "\nUDID:" + engine::Application::DeviceUniqueIdentifier() +
                             "\nIDFA:\nIMEI:\nTime:";
    EXPECT_EQ(hit.body.rfind(head, 0), 0u) << hit.body;
    const std::string tail =
        std::string("\nErrorCondition:boom\nErrorStackTraceat Level.Load()\n") +
        std::string(4, '\0');
    // Guards the subtraction below, which would wrap around for a body shorter than the tail.
    ASSERT_GE(hit.body.size(), tail.size());
    EXPECT_EQ(hit.body.substr(hit.body.size() - tail.size()), tail);
    // The log line shows the text without the four zero bytes that end the posted frame.
    EXPECT_EQ(Reported(), std::vector<std::string>{std::string(kReported) +
                                                   hit.body.substr(0, hit.body.size() - 4)});
}

TEST_F(ErrorReportTest, GatesOnRemoteConfigurationLevelSpacingAndRepeats) {
    engine::Log::Error("before config");
    RemoteConfig(false);
    engine::Log::Error("switched off");
    EXPECT_EQ(Reports(), 0);

    RemoteConfig(true);
    engine::Log::Warning("a warning");
    engine::Log::Info("an info");
    EXPECT_EQ(Reports(), 0);

    engine::Log::Error("first");
    Advance(0.05);
    // Dropped for coming 50 ms after a report. The later steps wait a full second, so that what
    // stops them is the repeat rule and not the spacing.
    engine::Log::Error("second, 50 ms later");
    EXPECT_EQ(Reports(), 1);
    Advance(1);
    engine::Log::Error("first");
    EXPECT_EQ(Reports(), 1) << "the same condition is reported once";
    Advance(1);
    engine::Log::Exception("third", "stack of third");
    Advance(1);
    // The condition is new but the stack trace is not, so the count stays at two: "first" and
    // "third".
    engine::Log::Exception("fourth", "stack of third");
    EXPECT_EQ(Reports(), 2) << "the same stack trace is reported once";
}

TEST_F(ErrorReportTest, ErrorsFromOtherThreadsAreHandledOnTheMainThread) {
    RemoteConfig(true);
    std::thread worker([] { engine::Log::Error("worker failed"); });
    worker.join();
    EXPECT_EQ(Reports(), 0) << "nothing is done on the logging thread";
    // The worker's error waits until the main thread steps the world.
    world_->Step(1.0f / 60);
    EXPECT_EQ(Reports(), 1);
    EXPECT_NE(Reported().front().find("ErrorCondition:worker failed"), std::string::npos);
}

TEST_F(ErrorReportTest, TheReportChannelNeverReportsItself) {
    RemoteConfig(true);
    {
        MorvikGames::Net::HttpReport::ChannelScope scope;
        engine::Log::Error("report post failed");
    }
    // The worker's scope has ended by the time the world steps, so the mark must be taken when the
    // error is logged; checking it later on the main thread would let this one through.
    std::thread worker([] {
        MorvikGames::Net::HttpReport::ChannelScope scope;
        engine::Log::Error("report exchange failed");
    });
    worker.join();
    world_->Step(1.0f / 60);
    EXPECT_EQ(Reports(), 0);
}

TEST_F(ErrorReportTest, RemembersAtMostACappedNumberOfReports) {
    RemoteConfig(true);
    // The bound is inclusive, so one report more than the cap is made and "distinct 0", the
    // oldest, is pushed out.
    for (size_t i = 0; i <= ErrorReport::MaxReportedErrors; ++i) {
        Advance(1);
        engine::Log::Error("distinct " + std::to_string(i));
    }
    Advance(1);
    engine::Log::Error("distinct 0");  // forgotten to make room, so reported again
    Advance(1);
    engine::Log::Error("distinct 2");  // still remembered
    // The loop gives the cap plus one and the repeated "distinct 0" one more. Remembering that one
    // again pushes out "distinct 1", which is why the check for a remembered entry uses "distinct
    // 2".
    EXPECT_EQ(Reports(), static_cast<int>(ErrorReport::MaxReportedErrors) + 2);
    net_test::StepUntil(*world_, [] { return true; });
}

}  // namespace
