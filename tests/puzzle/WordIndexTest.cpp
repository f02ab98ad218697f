/*
 * Builds the word index from idiom JSON and checks it against the table. Build gives each word its
 * row number as id and, for each character position, maps a character to the words that hold it
 * there. GetPossibleWord and RandomWord then pick words using the generator the caller passes in.
 * Words over ten UTF-16 units stay in the list but enter no slot, and an unreadable table leaves
 * both the list and the table empty.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PuzzleFixtures.h"
#include "config/GameplayConstants.h"
#include "puzzle/WordIndex.h"

using puzzle_test::LogCapture;
using puzzle_test::ReadFixture;

namespace {

// Keeps the list's order, so comparing ids checks order as well as membership.
std::vector<int> Ids(WordSlot::List words) {
    std::vector<int> ids;
    for (const Word* w : words) ids.push_back(w->id);
    return ids;
}

// Answers null both for a slot that was never created and for a character the slot lacks, and
// inserts nothing. The slot must lie within wordsByIndex. The result points into the index, so it
// must not outlive it.
const WordSlot::List* Lookup(const WordIndex& index, int slot, char16_t c) {
    const auto& s = index.wordsByIndex[static_cast<size_t>(slot)];
    if (!s) return nullptr;
    auto it = s->find(c);
    return it == s->end() ? nullptr : &it->second;
}

class WordIndexTest : public ::testing::Test {
protected:
    // A failed assertion here makes the test framework skip the test body, so no test runs on a
    // half-built index.
    void SetUp() override { ASSERT_TRUE(index.Build(ReadFixture("idioms.json"))); }
    WordIndex index;
};

TEST_F(WordIndexTest, WordsAreListedByTablePositionWithTheirTexts) {
    ASSERT_EQ(index.wordsList.size(), 12u);
    for (size_t i = 0; i < index.wordsList.size(); ++i) {
        EXPECT_EQ(index.wordsList[i].id, static_cast<int>(i));
        EXPECT_EQ(index.wordsList[i].word, index.idioms.idioms[i].word);
        // Build leaves chars empty; the word's characters are in units.
        EXPECT_TRUE(index.wordsList[i].chars.empty());
    }
    EXPECT_EQ(index.wordsList[0].word, "一心一意");
    EXPECT_EQ(index.idioms.idioms[0].pron, "yī xīn yī yì");
    EXPECT_EQ(index.idioms.idioms[5].source, "孟子");
}

TEST_F(WordIndexTest, SlotsListWordsPerPositionInTableOrder) {
    // 一心一意 has 一 at positions 0 and 2; 一帆风顺 has it at 0.
    const auto* first = Lookup(index, 0, u'一');
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Ids(*first), (std::vector<int>{0, 1}));
    const auto* third = Lookup(index, 2, u'一');
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Ids(*third), (std::vector<int>{0}));
    // 成 ends 心想事成 (2) and 大器晚成 (9), begins 成千上万 (6).
    EXPECT_EQ(Ids(*Lookup(index, 3, u'成')), (std::vector<int>{2, 9}));
    EXPECT_EQ(Ids(*Lookup(index, 0, u'成')), (std::vector<int>{6}));
    // Slot 1 exists, as every fixture word has a second character, so this null comes from the
    // missing character.
    EXPECT_EQ(Lookup(index, 1, u'成'), nullptr);
    // Four-character words only: the slots past position 3 never came into being.
    for (int p = 4; p < WordIndex::kSlots; ++p) EXPECT_FALSE(index.wordsByIndex[p].has_value());
}

TEST_F(WordIndexTest, PossibleWordHasTheCharacterAtThePosition) {
    engine::RandomGenerator random(7);
    for (int i = 0; i < 20; ++i) {
        // Words 2 and 9 both fit, so the check is on the character and not on which of them was
        // drawn.
        Word* w = index.GetPossibleWord(PossibleWord{3, u'成'}, random);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->units[3], u'成');
    }
    EXPECT_EQ(index.GetPossibleWord(PossibleWord{1, u'成'}, random), nullptr);
    // Position 7 can be indexed but no four-character word reaches it, and -1 lies before the
    // first slot. Both must answer null without reading a slot.
    EXPECT_EQ(index.GetPossibleWord(PossibleWord{7, u'成'}, random), nullptr);
    EXPECT_EQ(index.GetPossibleWord(PossibleWord{-1, u'成'}, random), nullptr);
}

TEST_F(WordIndexTest, SeedWordsComeFromTheCommonPrefixWhileTheBoardIsSmall) {
    engine::RandomGenerator random(3);
    // CommonUse is shared by the whole program, so it is put back after the loop. The loop uses
    // EXPECT and not ASSERT so that a failed check cannot return before that.
    const int saved = GameplayConstants::CommonUse;
    GameplayConstants::CommonUse = 4;
    bool sawRare = false;
    for (int i = 0; i < 200; ++i) {
        // At 7 the draw stays within the first four ids, while at 8 it may take any of the twelve.
        // One rare word in 200 draws is enough to show the wider range.
        EXPECT_LT(index.RandomWord(7, random)->id, 4);
        sawRare = sawRare || index.RandomWord(8, random)->id >= 4;
    }
    GameplayConstants::CommonUse = saved;
    EXPECT_TRUE(sawRare);
}

// The index against the plain reading of its rule (slot p: character -> ids holding
// it at p, in table order), on words of mixed lengths with repeated characters, ASCII,
// characters at both ends of the 16-bit range, a surrogate pair, an escape and a word
// too long to index.
TEST(WordIndexBuild, MatchesThePlainRuleOnMixedWords) {
    // JSON texts: escapes stay escaped here and are read by the table parser.
    const std::vector<std::string> words = {"一心一意",
                                            "心心相印",
                                            "a一b",
                                            R"(\uFFFD\u0001乙)",
                                            "𠀀好",
                                            "一二三四五六七八九十百",
                                            "十",
                                            "",
                                            "意一心一",
                                            R"(\u4e00x)",
                                            "乙乙乙乙乙乙乙乙乙乙",
                                            "心"};
    std::string text = R"({"idioms": [)";
    for (size_t i = 0; i < words.size(); ++i)
        text += (i ? "," : "") + std::string(R"({"word": ")") + words[i] + R"(", "expl": "e"})";
    text += "]}";
    LogCapture log;
    WordIndex index;
    ASSERT_TRUE(index.Build(text));
    // The eleven-character word is reported, yet Build still succeeds.
    EXPECT_TRUE(log.HasError("longer than 10 characters"));

    std::map<std::pair<int, char16_t>, std::vector<int>> expected;
    for (const Word& w : index.wordsList) {
        // Positions count UTF-16 units, not characters: the surrogate pair in row 4 fills
        // positions 0 and 1, which puts 好 at position 2.
        const std::u16string units = ToUtf16(w.word);
        EXPECT_EQ(w.units, units) << w.id;
        // Ten units still fit, so the word of ten 乙 adds an entry at each of the positions 0 to 9.
        if (units.size() > 10) continue;
        for (size_t p = 0; p < units.size(); ++p)
            expected[{static_cast<int>(p), units[p]}].push_back(w.id);
    }
    size_t entries = 0;
    for (int p = 0; p < WordIndex::kSlots; ++p) {
        const auto& slot = index.wordsByIndex[static_cast<size_t>(p)];
        if (!slot) continue;
        // The first key has no predecessor, and comparing it with the initial 0 would wrongly fail
        // a key of 0.
        bool first = true;
        char16_t previous = 0;
        for (const auto& [c, list] : *slot) {
            EXPECT_TRUE(first || c > previous) << "slot " << p << " is sorted by character";
            first = false;
            // A key the rule does not have is created here with an empty list, so an extra entry
            // in the index shows up as a mismatch.
            EXPECT_EQ(Ids(list), (expected[{p, c}])) << "slot " << p << " char " << int(c);
            ++entries;
            previous = c;
        }
    }
    // The loop visits only what the index holds; comparing the counts catches entries it lacks.
    EXPECT_EQ(entries, expected.size());
    EXPECT_EQ(index.idioms.idioms[9].word, "一x");
    EXPECT_EQ(index.idioms.idioms[9].expl, "e");
}

TEST(WordIndexParse, AgreesWithTheFieldMapperOnEscapesAndMissingKeys) {
    const std::string text =
        R"({"other": [1, {"x": null}], "idioms": [)"
        R"({"word": "\u4e00\u5fc3\u4e00\u610f", "pron": "a\"b", "expl": "x\ny", "extra": 5},)"
        R"({"word": "风和日丽", "source": null}, {}]})";
    // The same text goes through the table parser and the general field mapper, and the mapper's
    // result serves as the reference for null values, unknown keys and the empty object.
    const TempIdioms fast = WordIndex::ParseTable(text);
    const auto mapped = engine::FromJson<TempIdioms>(text);
    // The empty object still counts as a row, so the ids of later rows do not shift.
    ASSERT_EQ(fast.idioms.size(), 3u);
    ASSERT_EQ(mapped.idioms.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fast.idioms[i].word, mapped.idioms[i].word);
        EXPECT_EQ(fast.idioms[i].pron, mapped.idioms[i].pron);
        EXPECT_EQ(fast.idioms[i].source, mapped.idioms[i].source);
        EXPECT_EQ(fast.idioms[i].expl, mapped.idioms[i].expl);
    }
    EXPECT_EQ(fast.idioms[0].word, "一心一意");
}

TEST(WordIndexParse, BadTablesLeaveAnEmptyIndexAndSayWhy) {
    // The cases cover text that is not JSON, values of the wrong type, and an idioms list that is
    // missing, misspelt or null. A good table followed by extra text is also refused as a whole.
    const char* cases[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"idioms": {"word": "一心一意"}})",
        R"({"idioms": [{"word": 5}]})",
        R"({"idioms": [7]})",
        R"({"idioms": [{"word": "一心一意"}]} trailing)",
        "{}",
        R"({"idiom": [{"word": "一心一意"}]})",
        R"({"idioms": null})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        LogCapture log;
        WordIndex index;
        EXPECT_FALSE(index.Build(text));
        EXPECT_TRUE(index.wordsList.empty());
        EXPECT_TRUE(index.idioms.idioms.empty());
        EXPECT_TRUE(log.HasError("Idiom table is not readable"));
    }
}

TEST(WordIndexParse, OverlongWordKeepsItsIdButIsNotIndexed) {
    LogCapture log;
    WordIndex index;
    ASSERT_TRUE(
        index.Build(R"({"idioms": [{"word": "一二三四五六七八九十百"}, {"word": "一心一意"}]})"));
    ASSERT_EQ(index.wordsList.size(), 2u);
    EXPECT_EQ(index.wordsList[1].id, 1);
    // Both words begin with 一, but the overlong one, id 0, is left out of the slot.
    EXPECT_EQ(Ids(*Lookup(index, 0, u'一')), (std::vector<int>{1}));
    EXPECT_TRUE(log.HasError("longer than 10 characters"));
}

}  // namespace
