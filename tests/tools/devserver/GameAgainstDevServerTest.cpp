// The real game, headless, playing against a devserver on a free loopback port: it
// must fetch its configuration over HTTPS, trusting the devserver's CA through
// --ca-file with verification on, play on the development document, log in to the
// red-envelope routes, open an envelope and report its events to the collector.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <vector>

#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/SqliteDatabase.h"

namespace devserver_test {

namespace {

const fs::path kBuild = IDIOM_BINARY_DIR;
const fs::path kSource = IDIOM_SOURCE_DIR;

std::string WithPort(const std::string& text, int port) {
    return std::regex_replace(text, std::regex(R"(https://127\.0\.0\.1:8443)"),
                              "https://127.0.0.1:" + std::to_string(port));
}

// The packed tree with the build configuration pointed at `port`: every entry linked,
// only the one document rewritten.
void OverlayContent(const fs::path& overlay, int port) {
    const fs::path packed = kBuild / "content";
    fs::create_directories(overlay / "Configs");
    for (const auto& e : fs::directory_iterator(packed))
        if (e.path().filename() != "Configs")
            fs::create_symlink(e.path(), overlay / e.path().filename());
    for (const auto& e : fs::directory_iterator(packed / "Configs"))
        if (e.path().filename() != "AppConfig.json")
            fs::create_symlink(e.path(), overlay / "Configs" / e.path().filename());
    std::ofstream(overlay / "Configs" / "AppConfig.json")
        << WithPort(ReadText(packed / "Configs" / "AppConfig.json"), port);
}

// The game's stored value of a settings key, as text ("" when absent).
std::string StoredSetting(const fs::path& dataDir, const std::string& key) {
    devserver::SqliteDatabase db((dataDir / "settings.sqlite").string());
    devserver::SqliteStatement s(db, "SELECT value FROM settings WHERE key = ?1");
    s.Bind(1, key);
    return s.Step() ? s.Text(0) : std::string();
}

}  // namespace

class GameAgainstDevServerTest : public DevServerFixture {
protected:
    void SetUp() override {
        DevServerFixture::SetUp();
        if (!fs::exists(kBuild / "idiom") || !fs::exists(kBuild / "content" / "Configs"))
            GTEST_SKIP() << "the game or its packed content is not part of this build";
        // The development document, with its server addresses on this test's port.
        std::ofstream(doc_) << WithPort(
            ReadText(kSource / "content" / "devserver" / "GameConfig.json"), server_->Port());
    }
};

// One full run: configuration, login, the first envelope opened at a level end, every
// level reported to the collector, and the balance the same on both sides.
TEST_F(GameAgainstDevServerTest, AutoplayPlaysEveryServiceToAConsistentEnd) {
    OverlayContent(dir_ / "content", server_->Port());
    const fs::path gameLog = dir_ / "game.log";
    const fs::path data = dir_ / "game";
    const std::string cmd = "timeout 60 '" + (kBuild / "idiom").string() +
                            "' --headless --autoplay 8 --seed 1 --content '" +
                            (dir_ / "content").string() + "' --data '" + data.string() +
                            "' --log '" + gameLog.string() + "' --ca-file '" +
                            server_->Tls().caCert + "' >'" + (dir_ / "out.txt").string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    const std::string out = ReadText(dir_ / "out.txt");
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
    EXPECT_NE(out.find("autoplay: 8 levels"), std::string::npos) << out;
    EXPECT_NE(out.find("red envelope: opened "), std::string::npos) << out;

    const std::string game = ReadText(gameLog);
    EXPECT_NE(
        game.find("config url:https://127.0.0.1:" + std::to_string(server_->Port()) + "/config/"),
        std::string::npos);
    EXPECT_NE(game.find("Config Loaded!"), std::string::npos) << game.substr(0, 4000);
    // The remote copy answered: the packed one was never read.
    EXPECT_EQ(game.find("use local gameconfig!"), std::string::npos) << game.substr(0, 4000);
    EXPECT_NE(game.find("UserLabel:DevServer"), std::string::npos);
    const std::string served = LogText();
    EXPECT_NE(served.find("GET /config/idiom/GameConfig.json -> 200"), std::string::npos) << served;
    EXPECT_EQ(served.find("-> 4"), std::string::npos) << served;  // nothing sent was refused
    EXPECT_EQ(served.find("-> 5"), std::string::npos) << served;

    // One player, logged in, with the envelope it opened.
    const auto players = server_->Store().Players(10);
    ASSERT_EQ(players.size(), 1u);
    const devserver::Player& player = players[0];
    EXPECT_GE(player.logins, 1);
    EXPECT_GE(player.opens, 1);
    EXPECT_GT(player.balanceCents, 0);
    EXPECT_EQ(StoredSetting(data, "PlayerId"), std::to_string(player.id));
    const std::string money = StoredSetting(data, std::to_string(player.id) + "PlayerMoney");
    ASSERT_FALSE(money.empty());
    EXPECT_EQ(std::llround(std::stod(money) * 100), player.balanceCents) << money;

    // The collector holds the login and the level records, in play order (a level
    // reopened after a promotion is counted again), all tied to the player. The
    // trackers start with the remote document, and a run's end drops posts in flight,
    // so the first and last levels of a fast-stepped run may be missing.
    const auto reports = server_->Store().Reports(0, 10000);
    std::vector<int64_t> levels;
    bool login = false;
    for (const auto& r : reports) {
        if (r.name == "OnRedPacketLoginSuccess") {
            login = true;
            EXPECT_EQ(r.playerId, player.id) << r.json;
        }
        if (r.name != "Level") continue;
        EXPECT_EQ(r.playerId, player.id) << r.json;
        levels.push_back(
            std::stoll(nlohmann::json::parse(r.json)["parameters"]["levelId"].get<std::string>()));
    }
    EXPECT_TRUE(login);
    std::string played;
    for (const int64_t l : levels) played += " " + std::to_string(l);
    ASSERT_GE(levels.size(), 3u) << "levels reported:" << played;
    for (size_t i = 1; i < levels.size(); ++i)
        EXPECT_TRUE(levels[i] == levels[i - 1] || levels[i] == levels[i - 1] + 1)
            << "levels reported:" << played;
    // So the rankings count this player's levels.
    const auto ranking = server_->Store().Ranking(std::nullopt);
    ASSERT_FALSE(ranking.empty());
    EXPECT_EQ(ranking[0].playerId, player.id);
    EXPECT_EQ(ranking[0].levels, levels.back() - 1);
}

}  // namespace devserver_test
