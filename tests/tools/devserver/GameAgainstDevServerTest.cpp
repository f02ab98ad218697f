// The real game, headless, playing against a devserver on a free loopback port: it
// must fetch its configuration over HTTPS, trusting the devserver's CA through
// --ca-file with verification on, and play on the development document.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "tests/tools/devserver/DevServerFixture.h"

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

TEST_F(GameAgainstDevServerTest, AutoplayFetchesTheDevelopmentConfiguration) {
    OverlayContent(dir_ / "content", server_->Port());
    const fs::path gameLog = dir_ / "game.log";
    const std::string cmd = "timeout 120 '" + (kBuild / "idiom").string() +
                            "' --headless --autoplay 2 --seed 1 --content '" +
                            (dir_ / "content").string() + "' --data '" + (dir_ / "game").string() +
                            "' --log '" + gameLog.string() + "' --ca-file '" +
                            server_->Tls().caCert + "' >'" + (dir_ / "out.txt").string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadText(dir_ / "out.txt");
    EXPECT_NE(ReadText(dir_ / "out.txt").find("autoplay: 2 levels"), std::string::npos);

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
    EXPECT_EQ(served.find("-> 4"), std::string::npos)
        << served;  // nothing the game sent was refused
    EXPECT_EQ(served.find("-> 5"), std::string::npos) << served;
}

}  // namespace devserver_test
