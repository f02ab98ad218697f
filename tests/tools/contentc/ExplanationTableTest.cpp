/*
 * Follows Chinese explanations from a tab-separated text into the idiom table. ParseExplanations
 * turns the text into rows and reports each bad line by number, and ApplyExplanations then writes
 * the rows over the matching idiom records. Both return Problems and carry on past a bad row, so
 * the tests check what was kept as well as what was reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/contentc/ExplanationTable.h"

namespace contentc {
namespace {

// The one problem a table of a single row (after a good one) is expected to raise.
struct BadRow {
    std::string row;
    // A fragment of the expected message, so the full wording can change without touching the
    // cases.
    std::string mentions;
};

TEST(ExplanationTableTest, ReadsRowsWithAndWithoutASource) {
    std::vector<ExplanationRow> rows;
    const Problems p = ParseExplanations(
        "# comment\n"
        "守株待兔\t比喻死守狭隘经验，不知变通；也比喻妄想不劳而获。\t《韩非子·五蠹》\r\n"
        "\n"
        "一心一意\t心思专一，没有别的念头。\n",
        rows);
    // The streamed p.front() is evaluated just when the check fails, which means p has an element
    // by then.
    EXPECT_TRUE(p.empty()) << p.front();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].word, "守株待兔");
    EXPECT_EQ(rows[0].source, "《韩非子·五蠹》");
    // The row keeps its line in the text, with the comment and the blank line counted.
    EXPECT_EQ(rows[1].line, 4);
    EXPECT_TRUE(rows[1].source.empty());
}

TEST(ExplanationTableTest, RejectsRowsTheWindowCannotShowOrThatNameNoWork) {
    const std::string good = "一心一意\t心思专一，没有别的念头。\n";
    std::string sixtyOne;
    // The limit counts characters, not bytes: 61 of these take 183 bytes in UTF-8, yet the message
    // must say 61.
    for (int i = 0; i < 61; ++i) sixtyOne += "长";
    const std::vector<BadRow> cases = {
        {"一心一意\t又写一遍。\n", "already has a row on line 1"},
        {"守株待兔\t\n", "empty explanation"},
        {"守株待兔\n", "1 fields found"},
        {"守株待兔\tto wait for windfalls\n", "not in Chinese"},
        {"守株待兔\t" + sixtyOne + "\n", "61 characters"},
        {"守株待兔\t比喻死守经验。\t韩非子\n", "names no work"},
        {"守株待兔\t比喻死守经验。\t《》\n", "names no work"},
        {"shou zhu\t比喻死守经验。\n", "not an idiom's characters"},
    };
    for (const BadRow& c : cases) {
        SCOPED_TRACE(c.row);
        std::vector<ExplanationRow> rows;
        const Problems p = ParseExplanations(good + c.row, rows);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NE(p[0].find("line 2: "), std::string::npos) << p[0];
        EXPECT_NE(p[0].find(c.mentions), std::string::npos) << p[0];
        EXPECT_EQ(rows.size(), 1u);  // the bad row is left out
    }
}

TEST(ExplanationTableTest, AppliedRowsKeepTheGlossBesideTheChineseText) {
    std::vector<IdiomRecord> table(2);
    table[0].word = "守株待兔";
    table[0].expl = "to wait foolishly for windfalls";
    table[0].source = "Han Feizi";
    table[1].word = "一心一意";
    table[1].expl = "heart set on one thing";
    const std::vector<ExplanationRow> rows = {
        {1, "守株待兔", "比喻死守经验，不知变通。", "《韩非子·五蠹》"},
        {2, "株式会社", "股份公司。", ""},
    };
    const Problems p = ApplyExplanations(rows, table);
    // The second row matches no record; it is reported and the first row is still applied.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0], "line 2: 株式会社 is not in the idiom table");
    EXPECT_EQ(table[0].expl, "比喻死守经验，不知变通。");
    EXPECT_EQ(table[0].source, "《韩非子·五蠹》");
    // The old English text moves to gloss before the Chinese text takes its place in expl.
    EXPECT_EQ(table[0].gloss, "to wait foolishly for windfalls");
    EXPECT_TRUE(table[0].explained);
    // Without a row the English gloss stays the explanation, with no second copy.
    EXPECT_EQ(table[1].expl, "heart set on one thing");
    EXPECT_TRUE(table[1].gloss.empty());
    EXPECT_FALSE(table[1].explained);
}

}  // namespace
}  // namespace contentc
