/*
 * These tests follow rich text through its two stages. ParseRichText turns tagged text into runs,
 * each with one size, colour and weight, and LayoutText breaks those runs into lines of positioned
 * segments. Parser tests compare runs directly or as joined text; layout tests use fixed font
 * metrics, so widths and heights can be worked out by hand. The last test covers the UTF-8 length
 * count by itself.
 */
#include <gtest/gtest.h>

#include "engine/render/Fonts.h"
#include "engine/ui/RichText.h"

namespace engine::test {

namespace {
const Color kBase{0, 0, 0, 1};
const Color kRed = Color::FromRgb(0xFF0000);
const Color kGold = Color::FromRgb(0xFFD700);

// Ends each run with a bar, so the string shows where runs split as well as their text: "a|b|" is
// two runs, "ab|" one.
std::string Joined(const std::vector<TextRun>& runs) {
    std::string s;
    for (auto& r : runs) s += r.text + "|";
    return s;
}
}  // namespace

TEST(RichTextTest, NestedTagsBecomeStyledRuns) {
    auto runs = ParseRichText("获得<color=#FF0000><size=60>100<b>金币</b></size>!</color>完", 40,
                              kBase, false);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0], (TextRun{"获得", 40, kBase, false}));
    EXPECT_EQ(runs[1], (TextRun{"100", 60, kRed, false}));
    EXPECT_EQ(runs[2], (TextRun{"金币", 60, kRed, true}));
    // Closing the size tag brings back 40 but leaves the colour, which is still open, in force.
    EXPECT_EQ(runs[3], (TextRun{"!", 40, kRed, false}));
    EXPECT_EQ(runs[4], (TextRun{"完", 40, kBase, false}));
}

TEST(RichTextTest, MalformedTagsStayLiteral) {
    struct Case {
        const char* in;
        const char* runs;
    };
    // A rejected tag stays in the text and does not split the run, hence the single bar in most
    // results.
    const Case cases[] = {
        {"a<color=red>b", "a<color=red>b|"},          // not a hex colour
        {"a<size=x>b</size>", "a<size=x>b</size>|"},  // bad size; unmatched close is literal
        {"<size=nan>b", "<size=nan>b|"},  // sizes that are not finite numbers
        {"<size=inf>b", "<size=inf>b|"},
        {"<size=1e3830>b", "<size=1e3830>b|"},
        {"<size=1e38>b", "<size=1e38>b|"},  // larger than any screen
        {"<size=1024>b</size>", "b|"},     // the largest size taken
        {"1 < 2 > 0", "1 < 2 > 0|"},
        {"a<b>b", "a|b|"},  // left open: runs to the end
        {"x</b>y", "x</b>y|"},
        {"<i>z</i>", "<i>z</i>|"},  // unknown tag
        {"a<", "a<|"},
    };
    for (auto& c : cases) EXPECT_EQ(Joined(ParseRichText(c.in, 40, kBase, false)), c.runs) << c.in;
}

TEST(RichTextTest, ColourWithAlphaAndPlainMode) {
    auto runs = ParseRichText("<color=#FFD70080>x</color>", 40, kBase, false);
    ASSERT_EQ(runs.size(), 1u);
    // The last two of the eight hex digits are alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(runs[0].color.a, 128 / 255.f, 1e-6f);
    EXPECT_NEAR(runs[0].color.r, kGold.r, 1e-6f);
    auto plain = ParseRichText("<b>x</b>", 40, kBase, false, /*richText=*/false);
    EXPECT_EQ(Joined(plain), "<b>x</b>|");
}

TEST(RichTextTest, ClosingATagClosesWhatWasOpenedInsideIt) {
    // The bold tag has no close of its own. Closing the size around it ends both, so "b" is plain
    // again.
    auto runs = ParseRichText("<size=50><b>a</size>b", 40, kBase, false);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (TextRun{"a", 50, kBase, true}));
    EXPECT_EQ(runs[1], (TextRun{"b", 40, kBase, false}));
}

// Layout uses the fixed approximate metrics: CJK 1 em, other characters 0.55 em.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { Fonts::UseApproximation(); }
    static std::vector<std::string> LineTexts(const std::vector<TextLine>& lines) {
        std::vector<std::string> out;
        for (auto& l : lines) {
            std::string s;
            for (auto& seg : l.segments) s += seg.text;
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(LayoutTest, ChineseBreaksBetweenAnyCharacters) {
    auto runs = ParseRichText("一二三四五六七", 10, kBase, false);
    auto lines = LayoutText(runs, 30);
    EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"一二三", "四五六", "七"}));
    // Three characters at 1 em of 10 fill the limit exactly, and a line that just fits is not
    // broken. The height is 1.25 times the font size.
    EXPECT_NEAR(lines[0].width, 30, 1e-4f);
    EXPECT_NEAR(lines[0].height, 12.5f, 1e-4f);
}

TEST_F(LayoutTest, LatinBreaksAtSpacesAndSplitsLongWords) {
    auto runs = ParseRichText("ab cd abcdefghij", 10, kBase, false);  // 5.5 per letter
    auto lines = LayoutText(runs, 35);
    // "ab cd" takes 5 * 5.5 = 27.5 and the space at the break is dropped. Six letters of the long
    // word take 33; a seventh would make 38.5, over the limit of 35.
    EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"ab cd", "abcdef", "ghij"}));
}

TEST_F(LayoutTest, NewlinesAndMixedRunsKeepTheirStyle) {
    auto runs =
        ParseRichText("第<color=#FF0000>12</color>关\n<size=20>好</size>", 10, kBase, false);
    // A width of 0 sets no limit, so only the newline breaks the text.
    auto lines = LayoutText(runs, 0);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].segments.size(), 3u);
    EXPECT_EQ(lines[0].segments[1].text, "12");
    EXPECT_EQ(lines[0].segments[1].color, kRed);
    // The third segment starts after one CJK character (10) and two digits (2 * 5.5 = 11).
    EXPECT_NEAR(lines[0].segments[2].x, 10 + 11, 1e-4f);
    EXPECT_NEAR(lines[1].height, 25, 1e-4f);  // the 20-unit run sets the line height
}

TEST(Utf8Test, SplitsCodePointsAndSurvivesBadBytes) {
    EXPECT_EQ(Utf8Length("a成语😀"), 4u);
    std::string bad = "a\xE6\x88";  // truncated sequence
    // The two bytes of the unfinished sequence count as one each, after the "a".
    EXPECT_EQ(Utf8Length(bad), 3u);
}

}  // namespace engine::test
