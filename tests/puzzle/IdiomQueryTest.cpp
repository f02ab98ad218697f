#include <gtest/gtest.h>

#include <string>

#include "puzzle/IdiomQuery.h"

namespace {

struct Case {
    const char* typed;
    const char* word;
    const char* pron;
    bool found;
};

constexpr const char* kYiMa = "一马当先";
constexpr const char* kYiMaPron = "yī mǎ dāng xiān";
constexpr const char* kLvCao = "绿草如茵";
constexpr const char* kLvCaoPron = "lǜ cǎo rú yīn";
constexpr const char* kLuYao = "路遥知马力";
constexpr const char* kLuYaoPron = "lù yáo zhī mǎ lì";

const Case kCases[] = {
    // Pinyin with tone marks, without, with spaces or none, any case, tone digits.
    {"yi ma", kYiMa, kYiMaPron, true},
    {"yī mǎ", kYiMa, kYiMaPron, true},
    {"yima", kYiMa, kYiMaPron, true},
    {"YiMa", kYiMa, kYiMaPron, true},
    {"yi1 ma3", kYiMa, kYiMaPron, true},
    {"yi'ma", kYiMa, kYiMaPron, true},
    {"yi ma dang xian", kYiMa, kYiMaPron, true},
    {"madang", kYiMa, kYiMaPron, true},
    {"xian", kYiMa, kYiMaPron, true},
    {"yi m", kYiMa, kYiMaPron, true},  // a syllable still being typed
    // A match starts at a syllable, not inside one, and must fit.
    {"an", kYiMa, kYiMaPron, false},
    {"ang", kYiMa, kYiMaPron, false},
    {"yimadangxianr", kYiMa, kYiMaPron, false},
    {"yi mu", kYiMa, kYiMaPron, false},
    // Characters: one run of the idiom's text.
    {"马当", kYiMa, kYiMaPron, true},
    {"先", kYiMa, kYiMaPron, true},
    {"马先", kYiMa, kYiMaPron, false},
    {"马 dang", kYiMa, kYiMaPron, true},  // both kinds: both must match
    {"马 yao", kYiMa, kYiMaPron, false},
    // ü typed as v, ü, u:, a combining diaeresis, with or without its tone; a plain u
    // finds it too, but v does not find a plain u.
    {"lv cao", kLvCao, kLvCaoPron, true},
    {"lü", kLvCao, kLvCaoPron, true},
    {"lǜ", kLvCao, kLvCaoPron, true},
    {"LU:", kLvCao, kLvCaoPron, true},
    {"lu\xCC\x88", kLvCao, kLvCaoPron, true},
    {"lu cao", kLvCao, kLvCaoPron, true},
    {"lv yao", kLuYao, kLuYaoPron, false},
    {"lu yao", kLuYao, kLuYaoPron, true},
};

TEST(IdiomQueryTest, FindsByCharactersOrByPinyinWithTonesOptional) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + c.word);
        const IdiomQuery query(c.typed);
        EXPECT_FALSE(query.Empty());
        EXPECT_EQ(query.Matches(c.word, FoldedPinyin::From(c.pron)), c.found);
    }
}

TEST(IdiomQueryTest, OnlySeparatorsAndDigitsAskForNothing) {
    for (const char* typed : {"", "   ", "1 2", "' -"}) {
        SCOPED_TRACE(typed);
        const IdiomQuery query(typed);
        EXPECT_TRUE(query.Empty());
        EXPECT_TRUE(query.Matches(kYiMa, FoldedPinyin::From(kYiMaPron)));
    }
}

TEST(IdiomQueryTest, FoldsAnIdiomsPinyinIntoLettersAndSyllableStarts) {
    const FoldedPinyin folded = FoldedPinyin::From("lǜ  cǎo rú yīn");  // a doubled space
    EXPECT_EQ(folded.letters, "lvcaoruyin");
    EXPECT_EQ(folded.starts, (std::vector<std::uint16_t>{0, 2, 5, 7}));
    EXPECT_TRUE(FoldedPinyin::From("").letters.empty());
}

}  // namespace
