/*
 * Checks that the board of the day follows from its date and the word table alone. The tests share
 * one index, built once for the suite from a made-up table, and read it through Words(). Seeds are
 * compared with fixed numbers and whole boards as JSON text. Other tests walk ranges of days to
 * check size and blanks, once more with the packed table where that exists, and the last one uses
 * a table that can give no board.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PuzzleFixtures.h"
#include "puzzle/DailyBoard.h"
#include "puzzle/LevelData.h"
#include "puzzle/WordIndex.h"

using puzzle_test::LogCapture;

namespace {

// A table of 1500 distinct four-character words over a small alphabet, so that
// crossings abound; ids from 1000 on lie outside the common pool.
TempIdioms CrosswordTable() {
    const std::u16string alphabet = u"天地人和风雨山水日月花草";
    TempIdioms table;
    for (int n = 0; table.idioms.size() < 1500; ++n) {
        std::u16string w;
        // The base 12 digits of v, lowest first, pick the four characters: n = 0 gives v = 13,
        // digits 1, 1, 0, 0, so the word is 地地天天. 7919 has no factor in common with 12, so
        // different n below 12^4 give different words. The largest v is 1499 * 7919 + 13 =
        // 11870594, well inside int.
        for (int k = 0, v = n * 7919 + 13; k < 4; ++k, v /= 12)
            w += alphabet[static_cast<size_t>(v % 12)];
        TempIdiom t;
        t.word = ToUtf8(w);
        bool seen = false;
        for (const TempIdiom& o : table.idioms) seen = seen || o.word == t.word;
        if (!seen) table.idioms.push_back(std::move(t));
    }
    return table;
}

class DailyBoardTest : public ::testing::Test {
protected:
    // Runs once before the first test, so a test must leave these words unchanged or the tests
    // after it would see the difference.
    static void SetUpTestSuite() { index_.Build(CrosswordTable()); }
    static const std::vector<Word>& Words() { return index_.wordsList; }
    static inline WordIndex index_;
};

TEST_F(DailyBoardTest, SeedIsAFixedHashOfTheDateAlone) {
    // The values are part of the game: every build, on every machine, draws these.
    struct Case {
        DailyDate date;
        std::uint64_t seed;
    };
    const Case cases[] = {
        {{2026, 12, 23}, 0x1861a04c13460f7bull},
        {{2026, 12, 24}, 0x1861a54c134617faull},
        {{2027, 1, 1}, 0xe5c0a5a908bce7e8ull},
        {{2024, 2, 29}, 0xb82e8982d744d56cull},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyBoard::Seed(c.date), c.seed) << c.date.Text();

    // 1098 days in a row reach from 2026-01-01 to 2029-01-02, past the leap day of 2028. The set
    // drops repeats, so a single shared seed makes it too small.
    std::set<std::uint64_t> seeds;
    const std::int64_t first = (DailyDate{2026, 1, 1}).DayNumber();
    for (std::int64_t n = first; n < first + 3 * 366; ++n)
        seeds.insert(DailyBoard::Seed(DailyDate::FromDayNumber(n)));
    EXPECT_EQ(seeds.size(), 3u * 366) << "two dates share a seed";
}

TEST_F(DailyBoardTest, SameDateGivesTheSameBoardFromAFreshTable) {
    const DailyDate day{2026, 12, 23};
    const auto board = DailyBoard::Make(Words(), day);
    ASSERT_TRUE(board);
    // Another run of the game: a table read afresh, the generator's words untouched.
    WordIndex other;
    other.Build(CrosswordTable());
    const auto again = DailyBoard::Make(other.wordsList, day);
    ASSERT_TRUE(again);
    EXPECT_EQ(engine::ToJson(*board), engine::ToJson(*again));
    // The second draw from the shared words would differ if the first Make had left a change in
    // them that affects the choice.
    EXPECT_EQ(engine::ToJson(*board), engine::ToJson(*DailyBoard::Make(Words(), day)));
}

TEST_F(DailyBoardTest, EveryDayHasItsOwnSoundBoardOfFiveOrSixCommonIdioms) {
    std::set<std::string> boards;
    std::set<size_t> sizes;
    const std::int64_t first = (DailyDate{2026, 12, 1}).DayNumber();
    for (std::int64_t n = first; n < first + 30; ++n) {
        const DailyDate day = DailyDate::FromDayNumber(n);
        const auto board = DailyBoard::Make(Words(), day);
        ASSERT_TRUE(board) << day.Text();
        EXPECT_EQ(board->Validate(Words()), "") << day.Text();
        sizes.insert(board->idioms.size());
        for (const LevelIdiomData& idiom : board->idioms) {
            EXPECT_LT(idiom.idiomId, DailyBoard::kCommonPool) << day.Text();
            int blanks = 0;
            // A blank counts 1 and a shown character 0, so the sum is the number of blanks; of
            // four cells, 1 to 3 may be blank.
            for (int b : idiom.selectedGrids) blanks += b;
            EXPECT_GT(blanks, 0) << day.Text() << ": an idiom with nothing to fill";
            EXPECT_LT(blanks, 4) << day.Text() << ": an idiom with nothing shown";
        }
        boards.insert(engine::ToJson(*board));
    }
    EXPECT_EQ(boards.size(), 30u) << "two days share a board";
    // Both sizes have to turn up within the 30 days, and no other size may.
    EXPECT_EQ(sizes, (std::set<size_t>{5, 6}));
}

TEST_F(DailyBoardTest, ThePackedTableGivesABoardForEveryDayOfAYear) {
    const std::filesystem::path table =
        std::filesystem::path(IDIOM_BINARY_DIR) / "content" / "idioms.json";
    if (!std::filesystem::exists(table)) GTEST_SKIP() << "no packed content tree";
    std::ifstream in(table, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    WordIndex packed;
    ASSERT_TRUE(packed.Build(text.str()));
    const std::int64_t first = (DailyDate{2027, 1, 1}).DayNumber();
    for (std::int64_t n = first; n < first + 365; ++n) {
        const DailyDate day = DailyDate::FromDayNumber(n);
        const auto board = DailyBoard::Make(packed.wordsList, day);
        ASSERT_TRUE(board) << day.Text();
        EXPECT_GE(board->idioms.size(), 5u) << day.Text();
        EXPECT_LE(board->idioms.size(), 6u) << day.Text();
    }
}

TEST_F(DailyBoardTest, ATableWithoutCrossingsGivesNoBoardAndSaysSo) {
    TempIdioms table;
    // No character occurs in two of these words, so none can cross another; three words are also
    // fewer than the five a board needs.
    for (const char* w : {"一心一意", "风和日丽", "成千上万"})
        table.idioms.push_back({"", w, "", "", ""});
    WordIndex small;
    small.Build(std::move(table));
    LogCapture log(LogCapture::Echo::Quiet);
    EXPECT_FALSE(DailyBoard::Make(small.wordsList, {2026, 12, 23}));
    EXPECT_TRUE(log.HasError("Daily board 2026-12-23: no board of 5 to 6 common idioms fits"));
}

}  // namespace
