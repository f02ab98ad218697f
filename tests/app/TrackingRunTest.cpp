// An autoplay run of the game with a remote configuration that switches the trackers
// on: the event collector (a loopback HTTPS server) receives the run's records, none
// before the consent panel is confirmed, and the level records in play order. Events
// raised before the remote document is in are dropped, so the run gives the network a
// player's pace until then.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "config/GameConfigHelper.h"
#include "engine/core/World.h"
#include "tests/engine/platform/TestTls.h"
#include "tracking/PrivacyConsent.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = IDIOM_BINARY_DIR;
const fs::path kContent = kBuild / "content";

nlohmann::ordered_json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::ordered_json::parse(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

struct Arrival {
    long long frame;  // the game's frame when the collector had it
    nlohmann::json record;
};

TEST(TrackingRunTest, AutoplayPostsItsRecordsAfterTheConsentAndTheLevelsInOrder) {
    if (!fs::exists(kContent / "idioms.json")) GTEST_SKIP() << "no packed content at " << kContent;
    const fs::path dir = engine::test::MakeTempDir("tracking-run");
    engine::test::TestPki pki(dir.string());

    // The remote document: the packed one with every group's trackers switched on.
    nlohmann::ordered_json remote = ReadJson(kContent / "Configs/GameConfig/GameConfig.json");
    for (auto& group : remote["configs"]) {
        group["openDataTracker"] = true;
        group["openDataTrackerBase"] = true;
    }
    std::atomic<long long> frame{0};
    std::mutex mu;
    std::vector<Arrival> arrivals;
    engine::test::TlsTestServer server(
        pki.IssueServer("collector", "IP:127.0.0.1"), [&](httplib::SSLServer& s) {
            s.Get("/config/idiom/GameConfig.json",
                  [&](const httplib::Request&, httplib::Response& res) {
                      res.set_content(remote.dump(), "application/json");
                  });
            s.Post("/event", [&](const httplib::Request& req, httplib::Response& res) {
                const std::string body = req.body;
                // Short frame: the record, then four zero bytes.
                ASSERT_GE(body.size(), 4u);
                EXPECT_EQ(body.substr(body.size() - 4), std::string(4, '\0'));
                std::lock_guard guard(mu);
                arrivals.push_back(
                    {frame.load(), nlohmann::json::parse(body.substr(0, body.size() - 4))});
                res.set_content("ok", "text/plain");
            });
        });

    // The packed content, with the build configuration pointing at the collector.
    const fs::path content = dir / "content";
    fs::create_directories(content / "Configs");
    for (const auto& entry : fs::directory_iterator(kContent))
        if (entry.path().filename() != "Configs")
            fs::create_directory_symlink(entry.path(), content / entry.path().filename());
    fs::create_directory_symlink(kContent / "Configs/GameConfig", content / "Configs/GameConfig");
    nlohmann::ordered_json app = ReadJson(kContent / "Configs/AppConfig.json");
    for (auto& localized : app["localizedConfigs"])
        localized["configURL"] = server.Url() + "/config/idiom/GameConfig.json?version={0}&t={1}";
    app["eventReportUrl"] = server.Url() + "/event";
    app["errorReportUrl"] = server.Url() + "/MusicError";
    std::ofstream(content / "Configs/AppConfig.json") << app.dump(2);

    CommandLine options;
    options.headless = true;
    options.content = content.string();
    options.data = (dir / "data").string();
    options.caFile = pki.CaFile();
    options.autoplay = 5;  // the packed configuration's first level-end ad comes by then
    options.seed = 11;
    std::ostringstream out, err;
    long long consentFrame = -1;
    {
        app::GameSession session;
        ASSERT_FALSE(session.Start(options, (kBuild / "idiom").string(), out, err)) << err.str();
        while (session.Frame()) {
            frame = session.frame();
            if (consentFrame < 0 && MorvikGames::Tracking::PrivacyConsent::Given())
                consentFrame = session.frame();
            // Autoplay taps far faster than a player; until the remote document is in,
            // frames leave the network the real time a player's pace would.
            if (!MorvikGames::Config::GameConfigHelper::IsRemoteConfigLoaded())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ASSERT_LT(session.frame(), 40000) << "autoplay did not finish";
        }
        // A fast-stepped run ends moments after its last level starts, and the end of
        // a run drops posts still in flight: give those the real time a player's exit
        // would (until nothing new arrives for half a second).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (size_t seen = 0;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            std::lock_guard guard(mu);
            if (arrivals.size() == seen || std::chrono::steady_clock::now() > giveUp) break;
            seen = arrivals.size();
        }
        EXPECT_EQ(session.Finish(), 0) << out.str();
    }
    ASSERT_GT(consentFrame, 0);

    std::lock_guard guard(mu);
    std::vector<std::string> names;
    std::vector<std::string> levels;
    for (const Arrival& a : arrivals) {
        EXPECT_GE(a.frame, consentFrame) << a.record.dump() << " arrived before the consent";
        const std::string name = a.record["eventName"];
        names.push_back(name);
        if (name == "Level") levels.push_back(a.record["parameters"]["levelId"]);
        EXPECT_TRUE(a.record["userInfo"].contains("currentTimeMillis"));
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), "MorvikDataTracker_Init"), 1);
    // Every level played, in play order (a level reopened from the home screen after a
    // promotion is loaded, and counted, again), then the one the last "next" opened.
    ASSERT_GE(levels.size(), 5u) << ::testing::PrintToString(levels) << " of "
                                 << ::testing::PrintToString(names);
    EXPECT_EQ(levels.front(), "1");
    for (size_t i = 1; i < levels.size(); ++i) {
        const int step = std::stoi(levels[i]) - std::stoi(levels[i - 1]);
        EXPECT_TRUE(step == 0 || step == 1) << ::testing::PrintToString(levels);
    }
    EXPECT_GE(std::stoi(levels.back()), 5);
    // The level-end interstitial's request reaches the collector among the level records.
    const auto ad = std::find(names.begin(), names.end(), "Interstitial_RequestShow");
    ASSERT_NE(ad, names.end()) << ::testing::PrintToString(names);
    EXPECT_NE(std::find(names.begin(), ad, "Level"), ad) << "the ad came before any level";
    fs::remove_all(dir);
}

}  // namespace
