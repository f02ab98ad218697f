/*
 * Loads title data through the TemplateManager singleton and looks it up by type and id.
 * TemplateService keeps loaded data between calls, so it is cleared before and after each test to
 * keep one from seeing another's entries.
 */
#include <gtest/gtest.h>

#include "PuzzleFixtures.h"
#include "engine/core/World.h"
#include "puzzle/TemplateManager.h"

using MorvikGames::Config::TemplateManager;
using puzzle_test::LogCapture;

namespace {

class TemplateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::SetCurrent(&world);
        engine::Resources::SetRoot(puzzle_test::FixturesDir());
        TemplateService::Instance().Clear();
    }
    void TearDown() override { TemplateService::Instance().Clear(); }
    engine::World world;
};

TEST_F(TemplateManagerTest, InitLoadsTheTitleLadder) {
    TemplateManager* manager = TemplateManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->Init();
    EXPECT_EQ(manager->GetDataCount<FameObject>(), 3);
    // The argument is the id, not a position; ids start at 1.
    const FameObject* second = manager->GetData<FameObject>(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->fame, "秀才");
    EXPECT_EQ(second->levelId, 10);
    const auto all = manager->GetAllData<FameObject>();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->begin()->first, 1);
}

TEST_F(TemplateManagerTest, TemplatesAndMissingResources) {
    TemplateManager* manager = TemplateManager::Instance();
    const auto top = manager->LoadTemplate<FameObject>("Top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->id, 7);
    EXPECT_EQ(top->fame, "状元");
    LogCapture log;
    EXPECT_FALSE(manager->LoadTemplate<FameObject>("Nope"));
    // With the root inside Data, the path Data/Fame points at Data/Data/Fame, which makes the load
    // fail.
    engine::Resources::SetRoot(puzzle_test::FixturesDir() + "/Data");
    EXPECT_FALSE(manager->LoadData<FameObject>());
    EXPECT_TRUE(log.HasError("\"Data/Fame\" is missing"));
    // Neither the template nor the failed load left an entry.
    EXPECT_EQ(manager->GetDataCount<FameObject>(), 0);
}

}  // namespace
