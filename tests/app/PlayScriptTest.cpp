// The play script's choice of window or headless, run on a copy of the script with the
// setup step and the game replaced by stand-ins that only record their call.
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
        const std::string cmd = "env " + c.env + " '" + (root / "scripts" / "play.sh").string() +
                                "' --seed 1 >'" + out.string() + "' 2>&1";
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

}  // namespace
