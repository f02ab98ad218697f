/*
 * Checks text loading by path below a set root, and prefab creation through registered factories.
 * A temporary folder tree is built for each test and removed afterwards, and the root and the
 * prefab table are static state that the fixture sets or clears.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class ResourcesTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's files.
    fs::path root = fs::temp_directory_path() / ("idiom-res-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(root / "Data/Level");
        std::ofstream(root / "Data/Level/Level_12.json") << "{\"idioms\":[]}";
        std::ofstream(root / "Data/Level/Level_120.json") << "other";
        std::ofstream(root / "idioms.json") << "table";
        // Lies beside the Data folder, one level above the root set below, where a path with ".."
        // would lead.
        std::ofstream(root / "secret.txt") << "outside";
        Resources::SetRoot(root / "Data");
    }
    void TearDown() override {
        fs::remove_all(root);
        Resources::ClearPrefabs();
    }
};
}  // namespace

TEST_F(ResourcesTest, PathPlusExtensionNamesTheFile) {
    // Moves the root up one level, so that paths begin with "Data/" and the table beside that
    // folder can be reached.
    Resources::SetRoot(root);
    EXPECT_EQ(Resources::LoadText("Data/Level/Level_12").value_or(""), "{\"idioms\":[]}");
    EXPECT_EQ(Resources::LoadText("idioms").value_or(""), "table");
    // Level_12 and Level_120 both start with this name, so a match by prefix would wrongly find
    // one.
    EXPECT_FALSE(Resources::LoadText("Data/Level/Level_1"));
    EXPECT_FALSE(Resources::LoadText("Data/Missing/X"));
}

TEST_F(ResourcesTest, PathsCannotLeaveTheRoot) {
    EXPECT_FALSE(Resources::LoadText("../secret"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
}

TEST_F(ResourcesTest, PrefabFactoriesBuildFreshCopies) {
    Resources::RegisterPrefab("Prefabs/Thing", [](World& w, GameObject* parent) {
        return w.CreateGameObject("Thing", parent);
    });
    World world;
    GameObject* parent = world.CreateGameObject("Parent");
    GameObject* a = Resources::Instantiate("Prefabs/Thing", parent);
    GameObject* b = Resources::Instantiate("Prefabs/Thing", parent);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), parent);
    // An unknown prefab name gives null, not an empty object.
    EXPECT_EQ(Resources::Instantiate("Prefabs/None"), nullptr);
}
