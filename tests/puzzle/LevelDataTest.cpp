/*
 * Checks how a level file becomes LevelData and how Validate judges it. FromJson fills the fields
 * without judging them; Validate then compares them with the idiom list from WordIndex and returns
 * the first problem as text, or an empty string when the level is sound. The last test builds its
 * table and levels in code to reach the limit on size.
 */
#include <gtest/gtest.h>

#include "PuzzleFixtures.h"
#include "puzzle/LevelData.h"
#include "puzzle/Word.h"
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
    // One flag per entry of grids, 1 for a blank; these are not cell ids.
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
        {R"({"idioms":[{"idiomId":0,"grids":[24,33,42,51],"selectedGrids":[0,1,0,0]},)"
         R"({"idiomId":0,"grids":[24,33,42,51],"selectedGrids":[0,1,0,0]}]})",
         "idiom 1: idiomId 0 is listed twice (also idiom 0)"},
        // 心 of idiom 0 at cell 33 and 想 of idiom 2 claim the same cell.
        {R"({"idioms":[{"idiomId":0,"grids":[24,33,42,51],"selectedGrids":[1,0,0,0]},)"
         R"({"idiomId":2,"grids":[34,33,32,31],"selectedGrids":[0,0,0,0]}]})",
         "different character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string problem = engine::FromJson<LevelData>(c.json).Validate(index.wordsList);
        // An empty expectation needs its own branch, since find("") succeeds on any message.
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// A level listing one entry thousands of times froze the board (every copy is built
// and sends coins flying); one with more idioms than the board holds is refused before
// any idiom is looked at.
TEST(LevelDataTest, MoreIdiomsThanTheBoardHoldsAreRefused) {
    TempIdioms table;
    for (char16_t c = 0; c < 60; ++c) {
        // Four copies of one character per idiom, from 60 consecutive characters starting at 一, so
        // no two idioms share a word or a character.
        const std::u16string units(4, static_cast<char16_t>(u'一' + c));
        table.idioms.push_back({"", ToUtf8(units), "", "", ""});
    }
    WordIndex index;
    index.Build(table);
    // Every idiom sits on cells 0 to 3. Two different entries therefore clash there and two equal
    // ones are duplicates, so each case is unsound whatever its size; only the message tells
    // whether the size bound was met first.
    auto levelOf = [](size_t idioms, bool sameEntry) {
        LevelData level;
        for (size_t i = 0; i < idioms; ++i)
            level.idioms.push_back(
                {sameEntry ? 0 : static_cast<int>(i), {0, 1, 2, 3}, {1, 0, 0, 0}});
        return level;
    };
    // At four characters each, 40 idioms need 160 places and 41 need 164, so the bound of 162,
    // twice the 81 cells, falls between them.
    const std::string bound = "a 9 x 9 board holds at most 162";
    struct Case {
        size_t idioms;
        bool sameEntry;
        bool overBound;
    } cases[] = {{40, false, false}, {41, false, true}, {1000, true, true}, {10000, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioms);
        const std::string problem = levelOf(c.idioms, c.sameEntry).Validate(index.wordsList);
        EXPECT_FALSE(problem.empty());
        // Compares presence with overBound, so 40 idioms must fail for another reason and not with
        // this message.
        EXPECT_EQ(problem.find(bound) != std::string::npos, c.overBound) << problem;
    }
}

}  // namespace
