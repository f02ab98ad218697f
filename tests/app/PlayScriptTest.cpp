// The play script's choice of window or headless and its handling of the devserver,
// run on a copy of the script with the setup step and the game replaced by stand-ins
// that only record their call.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(IDIOM_FIXTURES_DIR).parent_path().parent_path();

void WriteScript(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/usr/bin/env bash\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

TEST(PlayScriptTest, WithoutADisplayItPlaysHeadlessAndSaysHowToGetAWindow) {
    const fs::path root = fs::temp_directory_path() / ("idiom-play-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scripts");
    fs::create_directories(root / "build");
    fs::copy_file(kSource / "scripts" / "play.sh", root / "scripts" / "play.sh");
    WriteScript(root / "scripts" / "setup.sh", "exit 0\n");
    WriteScript(root / "build" / "idiom", "echo \"idiom $*\"\n");

    struct Case {
        std::string env;
        std::string game;  // the stand-in's line
        bool windowHint;
    };
    const Case cases[] = {
        {"DISPLAY= WAYLAND_DISPLAY=", "idiom --headless --autoplay 2 --seed 1", true},
        {"DISPLAY=:9 WAYLAND_DISPLAY=", "idiom --seed 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        const fs::path out = root / "out.txt";
        // A data folder of its own, so no CA of a devserver on this machine comes in.
        const std::string cmd = "env " + c.env + " XDG_DATA_HOME='" + (root / "share").string() +
                                "' '" + (root / "scripts" / "play.sh").string() + "' --seed 1 >'" +
                                out.string() + "' 2>&1";
        const int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(c.game + "\n"), std::string::npos) << text.str();
        EXPECT_EQ(text.str().find("to play in a window") != std::string::npos, c.windowHint)
            << text.str();
    }
    fs::remove_all(root);
}

bool Listening(int port) {
    const std::string probe =
        "bash -c 'exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(port) + "' 2>/dev/null";
    const int raw = std::system(probe.c_str());
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// With the real devserver next to the game: started on the packed address, its CA
// handed to the game, stopped when the game exits.
TEST(PlayScriptTest, StartsTheDevserverForTheGameAndStopsItAfterwards) {
    const fs::path devserver = fs::path(IDIOM_BINARY_DIR) / "devserver";
    if (!fs::exists(devserver)) GTEST_SKIP() << "devserver is not part of this build";
    if (Listening(8443)) GTEST_SKIP() << "something already listens on 127.0.0.1:8443";
    const fs::path root =
        fs::temp_directory_path() / ("idiom-play-dev-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scripts");
    fs::create_directories(root / "build");
    fs::copy_file(kSource / "scripts" / "play.sh", root / "scripts" / "play.sh");
    WriteScript(root / "scripts" / "setup.sh", "exit 0\n");
    fs::create_symlink(devserver, root / "build" / "devserver");
    // The stand-in game checks the server is up while it "plays".
    WriteScript(root / "build" / "idiom",
                "echo \"idiom $*\"\n"
                "if (exec 3<>/dev/tcp/127.0.0.1/8443) 2>/dev/null; then echo up; fi\n");

    const fs::path out = root / "out.txt";
    const std::string cmd =
        "env DISPLAY= WAYLAND_DISPLAY= XDG_DATA_HOME='" + (root / "share").string() + "' '" +
        (root / "scripts" / "play.sh").string() + "' >'" + out.string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    const std::string text = Slurp(out);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << text;
    // Another run took the port between the check above and the script's start.
    if (text.find("already listens") != std::string::npos ||
        Slurp(root / "build" / "devserver.log").find("cannot listen") != std::string::npos) {
        fs::remove_all(root);
        GTEST_SKIP() << "127.0.0.1:8443 was taken while the script started";
    }
    const std::string ca = (root / "share" / "idiom-devserver" / "ca.pem").string();
    EXPECT_NE(text.find("idiom --ca-file " + ca + " --headless --autoplay 2\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("up\n"), std::string::npos) << text;
    EXPECT_NE(text.find("play: devserver on https://127.0.0.1:8443/"), std::string::npos) << text;
    EXPECT_FALSE(Listening(8443));
    EXPECT_NE(Slurp(root / "build" / "devserver.log").find("devserver: stopped"),
              std::string::npos);
    fs::remove_all(root);
}

TEST(PlayScriptTest, WithoutADevserverTheGamePlaysOnItsPackedConfiguration) {
    const fs::path root =
        fs::temp_directory_path() / ("idiom-play-none-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scripts");
    fs::create_directories(root / "build");
    fs::copy_file(kSource / "scripts" / "play.sh", root / "scripts" / "play.sh");
    WriteScript(root / "scripts" / "setup.sh", "exit 0\n");
    WriteScript(root / "build" / "idiom", "echo \"idiom $*\"\n");
    // A devserver that cannot start.
    WriteScript(root / "build" / "devserver", "echo \"devserver $*\" >>\"$0.calls\"\nexit 1\n");

    const fs::path out = root / "out.txt";
    const std::string cmd =
        "env DISPLAY= WAYLAND_DISPLAY= XDG_DATA_HOME='" + (root / "share").string() + "' '" +
        (root / "scripts" / "play.sh").string() + "' --seed 3 >'" + out.string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    const std::string text = Slurp(out);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << text;
    EXPECT_NE(text.find("idiom --headless --autoplay 2 --seed 3\n"), std::string::npos) << text;
    // Another test's devserver may hold the port while the script looks (tests run in
    // parallel): then the script uses it; otherwise it tried to start its own.
    if (text.find("already listens") != std::string::npos) {
        EXPECT_EQ(text.find("the devserver did not start"), std::string::npos) << text;
    } else {
        EXPECT_NE(text.find("the devserver did not start"), std::string::npos) << text;
        EXPECT_EQ(Slurp(root / "build" / "devserver.calls"),
                  "devserver --port 8443 --data " + (root / "share" / "idiom-devserver").string() +
                      " --log build/devserver.log\n");
    }
    fs::remove_all(root);
}

}  // namespace
