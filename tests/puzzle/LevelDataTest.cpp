#include <gtest/gtest.h>

#include "PuzzleFixtures.h"
#include "puzzle/LevelData.h"
#include "puzzle/WordIndex.h"

namespace {

TEST(LevelDataTest, ResourcePathHasNoLeadingZeros) {
    EXPECT_EQ(LevelData::ResourcePath(12), "Data/Level/Level_12");
    EXPECT_EQ(LevelData::ResourcePath(190), "Data/Level/Level_190");
}

TEST(LevelDataTest, FixtureLevelReadsFieldByField) {
    const auto level =
        engine::FromJson<LevelData>(puzzle_test::ReadFixture("Data/Level/Level_1.json"));
    ASSERT_EQ(level.idioms.size(), 2u);
    EXPECT_EQ(level.idioms[0].idiomId, 0);
    EXPECT_EQ(level.idioms[0].grids, (std::vector<int>{24, 33, 42, 51}));
    EXPECT_EQ(level.idioms[1].selectedGrids, (std::vector<int>{1, 0, 1, 0}));
}

TEST(LevelDataTest, ValidateNamesTheFirstProblem) {
    WordIndex index;
    ASSERT_TRUE(index.Build(puzzle_test::ReadFixture("idioms.json")));
    struct Case {
        const char* json;
        const char* problem;  // "" = sound
    } cases[] = {
        {R"({"idioms":[{"idiomId":0,"grids":[24,33,42,51],"selectedGrids":[0,1,0,0]}]})", ""},
        {R"({"idioms":[]})", "no idioms"},
        {R"({"idioms":[{"idiomId":12,"grids":[1,2,3,4],"selectedGrids":[1,0,0,0]}]})",
         "outside the table"},
        {R"({"idioms":[{"idiomId":-1,"grids":[1,2,3,4],"selectedGrids":[1,0,0,0]}]})",
         "outside the table"},
        {R"({"idioms":[{"idiomId":0,"grids":[1,2,3,81],"selectedGrids":[1,0,0,0]}]})",
         "outside 0 to 80"},
        {R"({"idioms":[{"idiomId":0,"grids":[1,2,3],"selectedGrids":[1,0,0]}]})", "3 cells for 4"},
        {R"({"idioms":[{"idiomId":0,"grids":[1,2,3,4],"selectedGrids":[1,0]}]})",
         "differ in length"},
        {R"({"idioms":[{"idiomId":0,"grids":[1,2,3,4],"selectedGrids":[0,0,0,0]}]})", "no blank"},
        // 心 of idiom 0 at cell 33 and 想 of idiom 2 claim the same cell.
        {R"({"idioms":[{"idiomId":0,"grids":[24,33,42,51],"selectedGrids":[1,0,0,0]},)"
         R"({"idiomId":2,"grids":[34,33,32,31],"selectedGrids":[0,0,0,0]}]})",
         "different character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string problem = engine::FromJson<LevelData>(c.json).Validate(index.wordsList);
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

}  // namespace
