// The folders are layered: a folder includes headers of its own layer and of the
// layers below it, never above. A lower layer tells a higher one what happened
// through hooks or events that the higher layer fills in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first.
const std::vector<std::string> kLayers = {
    "engine", "support", "config", "tracking", "ad", "puzzle", "fx", "ui",
    "game", "ui/windows", "redpacket", "gamenet", "app"};

// The layer index of a path inside the tree (the longest listed folder prefix), or -1.
int LayerOf(const std::string& path) {
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < kLayers.size(); ++i) {
        const std::string& folder = kLayers[i];
        const bool inside = path == folder || path.rfind(folder + "/", 0) == 0;
        if (inside && folder.size() > bestLength) {
            best = static_cast<int>(i);
            bestLength = folder.size();
        }
    }
    return best;
}

TEST(LayerOrderTest, NoFolderIncludesALayerAboveIt) {
    const fs::path root = IDIOM_SOURCE_DIR;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> upward;
    int files = 0;
    for (const std::string& layer : kLayers) {
        const fs::path top = root / layer;
        if (!fs::is_directory(top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            const int mine = LayerOf(rel);
            if (kLayers[static_cast<size_t>(mine)] != layer) continue;  // counted with its own layer
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const int theirs = LayerOf(m[1].str());
                if (theirs > mine)
                    upward.push_back(rel + ":" + std::to_string(n) + " includes " + m[1].str());
            }
        }
    }
    EXPECT_GT(files, 100) << "the source tree was not found at " << root;
    for (const std::string& u : upward) ADD_FAILURE() << u;
}

TEST(LayerOrderTest, LayerOfTakesTheLongestFolder) {
    EXPECT_EQ(LayerOf("ui/windows/GameEndWindow.h"), 9);
    EXPECT_EQ(LayerOf("ui/UIManager.h"), 7);
    EXPECT_EQ(LayerOf("engine/core/World.h"), 0);
    EXPECT_EQ(LayerOf("tools/contentc/main.cpp"), -1);
    EXPECT_EQ(LayerOf("gamenetwork/X.h"), -1);
}

}  // namespace
