/*
 * Tests the crossword board from single characters up to whole generated boards. The fixture's
 * index supplies the words and its random generator drives the choices, so setting a seed before
 * generating fixes the result. Placing a word fills the chars of the index's own Word, which lets
 * tests read a layout through wordsList as well as through board.words. Properties that should
 * hold for any board are checked over a range of fixed seeds, which keeps a failure repeatable.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "PuzzleFixtures.h"
#include "puzzle/Board.h"
#include "config/GameplayConstants.h"
#include "puzzle/WordIndex.h"

using puzzle_test::ReadFixture;

namespace {

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(index.Build(ReadFixture("idioms.json"))); }
    WordIndex index;
    engine::RandomGenerator random{11};
    // Declared last because it is built from the two members above. The index is still empty at
    // that point and is filled in SetUp.
    Board board{index, random};
};

// The separator keeps positions apart that would otherwise run together: (1, 12) and (11, 2) would
// both read "112".
TEST_F(BoardTest, PositionKeyIsXHashY) {
    EXPECT_EQ(Board::GetCharPosKey(-1, 2), "-1#2");
    EXPECT_EQ(Board::GetCharPosKey(0, -40), "0#-40");
}

// A refused call returns null and leaves the first character and the list as they were.
TEST_F(BoardTest, SetCharRefusesATakenPosition) {
    ASSERT_NE(board.SetChar(1, 1, u'一'), nullptr);
    EXPECT_EQ(board.SetChar(1, 1, u'心'), nullptr);
    EXPECT_EQ(board.GetChar(1, 1)->c, u'一');
    EXPECT_EQ(board.charsList.size(), 1u);
}

TEST_F(BoardTest, SeedWordStartsAtTheOriginOnItsRowOrColumn) {
    std::set<bool> orientations;
    for (int seed = 0; seed < 40; ++seed) {
        random.Seed(static_cast<uint64_t>(seed));
        board.Clear();
        board.GenerateOne();
        ASSERT_GE(board.words.size(), 1u);
        const Word* w = board.words[0];
        // The word starts at (0, 0), so its second character is at x = 1 when it lies in a row and
        // at x = 0 in a column.
        const bool horizontal = w->chars[1]->x == 1;
        orientations.insert(horizontal);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(w->chars[k]->x, horizontal ? k : 0);
            EXPECT_EQ(w->chars[k]->y, horizontal ? 0 : k);
            EXPECT_EQ(w->chars[k]->c, w->units[k]);
        }
    }
    EXPECT_EQ(orientations.size(), 2u);  // both orientations occur
}

TEST_F(BoardTest, WordThroughAPlacedCharacterRunsAcrossItAndMakesItCross) {
    board.SetWord(index.wordsList[0], 0, 0, 0);  // 一心一意
    // The first word's orientation is read back here and not assumed, and the second word is
    // expected to take the other one.
    const bool firstHorizontal = index.wordsList[0].chars[1]->y == 0;
    // 心想事成 through 心 at position 1 of the first word.
    const WordChar* xin = index.wordsList[0].chars[1].get();
    // The last argument says which character of the word sits at the given position. 心 opens this
    // word, hence 0.
    board.SetWord(index.wordsList[2], xin->x, xin->y, 0);
    const Word& second = index.wordsList[2];
    EXPECT_EQ(second.chars[0].get(), xin);  // the same object in both words
    EXPECT_EQ(xin->direction, CharDirection::CROSS);
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(second.chars[k]->direction,
                  firstHorizontal ? CharDirection::VERTICAL : CharDirection::HORIZONTAL);
    }
    // Two words of four characters share one: 4 + 4 - 1 = 7.
    EXPECT_EQ(board.charsList.size(), 7u);
    EXPECT_EQ(board.words.size(), 2u);
}

struct RoomCase {
    CharDirection direction;
    std::vector<std::pair<int, int>> blockers;
    std::vector<int> expected;  // startCharIndex of each candidate, in order
};

TEST_F(BoardTest, RoomForACrossingWordLooksOnlyAcrossTheCharactersWord) {
    // A start index s means that character s of the new word sits on the crossing point, so the
    // run covers -s to 3 - s. A blocker beside x = 2 therefore closes s = 1 (-1 to 2) and s = 0 (0
    // to 3) and leaves 3 and 2.
    const RoomCase cases[] = {
        {CharDirection::VERTICAL, {}, {3, 2, 1, 0}},
        // A character beside (2, 0) closes the runs that use x = 2.
        {CharDirection::VERTICAL, {{2, 1}}, {3, 2}},
        {CharDirection::VERTICAL, {{1, 1}}, {3}},
        // Neighbours of the crossing point itself do not count.
        {CharDirection::VERTICAL, {{0, 1}, {0, -1}}, {3, 2, 1, 0}},
        // A vertical run through a horizontal character: blockers along y matter.
        {CharDirection::HORIZONTAL, {{1, 2}}, {3, 2}},
        {CharDirection::HORIZONTAL, {{2, 1}}, {3, 2, 1, 0}},
        {CharDirection::CROSS, {}, {}},
    };
    for (const RoomCase& c : cases) {
        // Without the clear, (0, 0) would still be taken and SetChar would return null.
        board.Clear();
        auto wc = board.SetChar(0, 0, u'心');
        wc->direction = c.direction;
        for (auto [x, y] : c.blockers) board.SetChar(x, y, u'X');
        std::vector<int> got;
        for (const PossibleWord& p : board.FindPossibleWords(*wc)) {
            EXPECT_EQ(p.c, u'心');
            got.push_back(p.startCharIndex);
        }
        EXPECT_EQ(got, c.expected) << "direction " << static_cast<int>(c.direction);
    }
}

// Over many seeds, every generated board is a proper crossword: neighbouring
// characters always share a word (no parallel words side by side), a character is in
// at most two words, and the count stays within the asked size.
TEST_F(BoardTest, GeneratedBoardsAreProperCrosswords) {
    for (int seed = 0; seed < 300; ++seed) {
        random.Seed(static_cast<uint64_t>(seed));
        // Gives sizes from 2 to 7.
        const int count = 2 + seed % 6;
        board.generate(count, 1);
        ASSERT_LE(static_cast<int>(board.words.size()), count);
        ASSERT_GE(board.words.size(), 1u);
        EXPECT_EQ(board.wordscount, -1);
        // Membership is rebuilt from the words alone, so the CROSS mark is checked against the
        // words that really hold the character.
        std::map<const WordChar*, std::set<const Word*>> owners;
        for (const Word* w : board.words)
            for (const auto& c : w->chars) owners[c.get()].insert(w);
        for (const auto& c : board.charsList) {
            const size_t n = owners[c.get()].size();
            ASSERT_TRUE(n == 1 || n == 2);
            EXPECT_EQ(n == 2, c->direction == CharDirection::CROSS);
            // Looking towards +x and +y is enough, since each neighbouring pair is met from its
            // lower member.
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const WordChar* nb = board.GetChar(c->x + dx, c->y + dy);
                if (!nb) continue;
                bool shared = false;
                for (const Word* w : owners[c.get()]) shared = shared || owners[nb].count(w);
                EXPECT_TRUE(shared) << "seed " << seed << " at " << c->x << "," << c->y;
            }
        }
    }
}

TEST_F(BoardTest, SmallBoardsDrawOnlyCommonIdioms) {
    // CommonUse is static and shared with other tests, so the old value is put back at the end.
    const int saved = GameplayConstants::CommonUse;
    GameplayConstants::CommonUse = 5;  // seeds 0..4, crossing words 0..5
    for (int seed = 0; seed < 200; ++seed) {
        random.Seed(static_cast<uint64_t>(seed));
        board.generate(4, 1);
        ASSERT_FALSE(board.words.empty());
        EXPECT_LT(board.words[0]->id, 5);
        for (const Word* w : board.words) EXPECT_LE(w->id, 5);
    }
    GameplayConstants::CommonUse = saved;
}

TEST_F(BoardTest, SizeBelowTwoRunsNoStep) {
    // A character placed beforehand shows that generate empties the board even when it runs no
    // step.
    board.SetChar(3, 3, u'一');
    board.generate(1, 1);
    EXPECT_TRUE(board.words.empty());
    EXPECT_TRUE(board.charsList.empty());
    EXPECT_EQ(board.wordscount, 1);
}

TEST_F(BoardTest, RandomSizeBoardRunsFiveToNineSteps) {
    for (int seed = 0; seed < 30; ++seed) {
        random.Seed(static_cast<uint64_t>(seed));
        board.generate();
        // At most one word per step (the first adds two); a tiny table may add none.
        EXPECT_GE(board.words.size(), 1u);
        // Nine steps, the first adding two words, give at most 2 + 8 = 10.
        EXPECT_LE(board.words.size(), 10u);
    }
}

TEST_F(BoardTest, SameSeedSameBoard) {
    // Keeps the list order as well as positions and characters, so equal boards filled in a
    // different order would not match.
    auto snapshot = [&] {
        std::vector<std::string> out;
        for (const auto& c : board.charsList)
            out.push_back(Board::GetCharPosKey(c->x, c->y) + ToUtf8(c->c));
        return out;
    };
    random.Seed(99);
    board.generate(6, 1);
    const auto first = snapshot();
    // The second run starts on a board that holds the first result, so a match also shows that
    // earlier contents do not affect it.
    random.Seed(99);
    board.generate(6, 1);
    EXPECT_EQ(snapshot(), first);
}

}  // namespace
