/*
 * Covers the two steps that correct idiom readings: parsing tab-separated rows of a word and its
 * syllables, then applying the parsed rows to the idiom table. Both steps return their problems
 * and carry on, so good rows take effect beside bad ones. A parsed row keeps its line number,
 * which lets the second step name the source line too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/contentc/ReadingCorrections.h"

namespace contentc {
namespace {

TEST(ReadingCorrectionsTest, SyllablesArePinyinOnePerCharacter) {
    struct Case {
        const char* syllable;
        bool ok;
    };
    // A neutral syllable such as "de" passes without a mark. Tone digits, a capital after the
    // first letter, two marks in one syllable, empty text and Chinese characters fail.
    for (const Case& c : std::vector<Case>{{"zhuāng", true},
                                           {"lǜ", true},
                                           {"lüe", true},
                                           {"Qǐ", true},
                                           {"de", true},
                                           {"zhuang1", false},
                                           {"qI", false},
                                           {"mǎā", false},
                                           {"", false},
                                           {"字", false}}) {
        EXPECT_EQ(IsToneMarkedSyllable(c.syllable), c.ok) << c.syllable;
    }
    std::vector<ReadingCorrection> rows;
    const Problems p = ParseReadingCorrections(
        "装模作样\tzhuāng mú zuò yàng\n"
        "眼泪横流\tyǎn lèi héng\n"
        "泄露天机\txiè lòu  tiān jī\n"
        "装模作样\tzhuāng mó zuò yàng\n",
        rows);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NE(p[0].find("line 2: 眼泪横流: 3 syllables for 4 characters"), std::string::npos);
    // A doubled space makes an empty fifth syllable.
    EXPECT_NE(p[1].find("line 3: 泄露天机: 5 syllables"), std::string::npos);
    EXPECT_NE(p[2].find("line 3: 泄露天机: \"\" is not a pinyin syllable"), std::string::npos);
    EXPECT_NE(p[3].find("line 4: 装模作样 already has a row on line 1"), std::string::npos);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].pron, "zhuāng mú zuò yàng");
}

TEST(ReadingCorrectionsTest, AppliesChangesAndReportsStaleRows) {
    std::vector<IdiomRecord> table(2);
    table[0].word = "装模作样";
    table[0].pron = "zhuāng mó zuò yàng";
    table[1].word = "泄露天机";
    table[1].pron = "xiè lòu tiān jī";
    // One row for each outcome: a changed reading, a reading the table already has, and a word the
    // table lacks.
    const std::vector<ReadingCorrection> rows = {{1, "装模作样", "zhuāng mú zuò yàng"},
                                                 {2, "泄露天机", "xiè lòu tiān jī"},
                                                 {3, "株式会社", "zhū shì huì shè"}};
    size_t applied = 0;
    const Problems p = ApplyReadingCorrections(rows, table, &applied);
    // Only the row that changed a reading is counted; the other two appear as problems instead.
    EXPECT_EQ(applied, 1u);
    EXPECT_EQ(table[0].pron, "zhuāng mú zuò yàng");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NE(p[0].find("line 2: 泄露天机 already reads"), std::string::npos);
    EXPECT_EQ(p[1], "line 3: 株式会社 is not in the idiom table");
}

}  // namespace
}  // namespace contentc
