/*
 * Generates levels from a made-up word table and checks them against the plan, the validator and
 * each other. PlanForLevel sets the number of idioms, the share of blanks and the pool of ids for
 * a level number; BuildLevels has to meet that plan for each level, whatever the number of jobs.
 * The word table and the seeds are fixed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "config/GameplayConstants.h"
#include "engine/platform/Random.h"
#include "puzzle/WordIndex.h"
#include "tools/contentc/LevelBuilder.h"
#include "tools/contentc/LevelValidator.h"
#include "tools/contentc/Utf8.h"

namespace contentc {
namespace {

// 600 distinct four-character words over 16 characters: crossings are plentiful.
TempIdioms SyntheticTable() {
    const std::u32string alphabet = U"一二三四五六七八九十天地人山水火";
    // A fixed seed gives the same words in the same order on each run, and the order matters
    // because it sets the ids.
    engine::RandomGenerator random(1);
    std::set<std::u32string> seen;
    TempIdioms t;
    while (t.idioms.size() < 600) {
        std::u32string w;
        for (int k = 0; k < 4; ++k) w.push_back(alphabet[static_cast<size_t>(random.Range(0, 16))]);
        // Repeats are skipped, so the loop runs on until there are 600 different words.
        if (seen.insert(w).second) t.idioms.push_back({"", EncodeUtf8(w), "", "", ""});
    }
    return t;
}

std::vector<LevelData> Build(const TempIdioms& table, std::uint64_t seed, int jobs, int levels) {
    LevelBuildOptions o;
    o.seed = seed;
    o.jobs = jobs;
    o.levels = levels;
    return BuildLevels(table, o);
}

// Turns levels into text with one JSON document a line, so that two builds can be compared whole.
std::string Dump(const std::vector<LevelData>& levels) {
    std::string out;
    for (const auto& l : levels) out += engine::ToJson(l) + "\n";
    return out;
}

TEST(LevelBuilderTest, SameSeedSameLevelsWhateverTheThreadCount) {
    const TempIdioms table = SyntheticTable();
    const auto one = Build(table, 42, 1, 150);
    const auto three = Build(table, 42, 3, 150);
    ASSERT_EQ(one.size(), 150u);
    // The jobs must not influence each other's random choices or the order of the result, or this
    // comparison would break.
    EXPECT_EQ(Dump(one), Dump(three));
    EXPECT_NE(Dump(one), Dump(Build(table, 43, 2, 150)));
}

TEST(LevelBuilderTest, LevelsAreValidFollowThePlanAndDoNotRepeatIdioms) {
    const TempIdioms table = SyntheticTable();
    WordIndex index;
    // The index takes the same table as the builder, so an idiomId means the same word in both.
    index.Build(table);
    const auto levels = Build(table, 7, 2, 150);
    std::map<int, int> lastSeen;  // idiom id -> level
    for (int n = 1; n <= static_cast<int>(levels.size()); ++n) {
        const LevelData& l = levels[static_cast<size_t>(n - 1)];
        const LevelPlan plan = PlanForLevel(n);
        EXPECT_TRUE(ValidateLevel(l, index.wordsList).empty()) << "level " << n;
        EXPECT_EQ(static_cast<int>(l.idioms.size()), plan.idioms) << "level " << n;
        // The number of blanks depends on the cells in use, and crossings reduce those, so it is
        // worked out from the finished board.
        EXPECT_EQ(static_cast<int>(BlankCells(l).size()),
                  BlankCount(plan, static_cast<int>(UsedCells(l).size())))
            << "level " << n;
        for (const auto& i : l.idioms) {
            // The pool is an upper bound on ids: a level may use ids from 0 up to pool - 1.
            EXPECT_LT(i.idiomId, plan.pool) << "level " << n;
            auto it = lastSeen.find(i.idiomId);
            if (it != lastSeen.end()) {
                // An idiom used in level 5 may come back in level 25 at the earliest. Remembering
                // just the latest level is enough because levels are visited in order.
                EXPECT_GE(n - it->second, 20) << "idiom " << i.idiomId;
            }
            lastSeen[i.idiomId] = n;
        }
    }
}

TEST(LevelBuilderTest, PlanRisesWithTheLevel) {
    const LevelPlan first = PlanForLevel(1);
    EXPECT_EQ(first.idioms, 2);
    // Two words of four characters that share one cell cover 4 + 4 - 1 = 7 cells.
    EXPECT_EQ(BlankCount(first, 7), 2);  // two crossing idioms, two blanks
    LevelPlan previous = first;
    int most = 0;
    for (int n = 2; n <= 5489; ++n) {
        const LevelPlan p = PlanForLevel(n);
        // The idiom count must not fall during the first 400 levels; after that it may go up and
        // down between 2 and 7.
        if (n <= 400) {
            EXPECT_GE(p.idioms, previous.idioms) << n;
        }
        EXPECT_GE(p.idioms, 2);
        EXPECT_LE(p.idioms, 7);
        EXPECT_GE(p.blankShare, previous.blankShare) << n;
        EXPECT_GE(p.pool, previous.pool) << n;
        EXPECT_LE(p.pool, GameplayConstants::CommonUse);
        most = std::max(most, p.idioms);
        previous = p;
    }
    EXPECT_EQ(most, 7);
    EXPECT_EQ(previous.pool, GameplayConstants::CommonUse);
    // Never fewer blanks than idioms, never every cell.
    LevelPlan p;
    p.idioms = 3;
    p.blankShare = 0.1;
    // A tenth of 10 cells would be 1 blank, which is raised to one for each of the 3 idioms.
    EXPECT_EQ(BlankCount(p, 10), 3);
    p.blankShare = 1.0;
    // A full share would blank all 10 cells, so one is held back as a visible character.
    EXPECT_EQ(BlankCount(p, 10), 9);
}

TEST(LevelBuilderTest, TableTooSmallIsAnError) {
    TempIdioms tiny;
    // Level 1 already needs two idioms, which a table of one word cannot supply.
    tiny.idioms.push_back({"", "一二三四", "", "", ""});
    EXPECT_THROW(Build(tiny, 1, 1, 3), LevelBuildError);
}

}  // namespace
}  // namespace contentc
