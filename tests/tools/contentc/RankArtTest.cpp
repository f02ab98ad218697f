// The rung-art templates: values, sections and partials, and the problems a broken
// template or table reports instead of writing art.
#include <gtest/gtest.h>

#include "tools/contentc/RankArt.h"

namespace contentc {
namespace {

// Looks for a fragment inside each problem, so a case pins the telling part of a message and not
// its full wording.
bool Mentions(const Problems& problems, const std::string& text) {
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

// The empty dragon value drops its section with everything inside, while bird has text and its
// section stays without the tags. A partial is filled with the same values as the template that
// pulls it in, so mark comes out with #FFF both at the top level and inside a section.
TEST(RankArtTest, FillsValuesSectionsAndPartials) {
    const RankValues values = {{"robe", "#A00"}, {"bird", "#FFF"}, {"dragon", ""}};
    const RankValues partials = {{"mark", "<m c=\"{{bird}}\"/>"}};
    struct Case {
        std::string text, filled;
    };
    const Case cases[] = {
        {"<r fill=\"{{robe}}\"/>", "<r fill=\"#A00\"/>"},
        {"a{{#bird}}<b/>{{/bird}}z", "a<b/>z"},
        {"a{{#dragon}}<d fill=\"{{robe}}\"/>{{/dragon}}z", "az"},
        {"<g>{{>mark}}</g>", "<g><m c=\"#FFF\"/></g>"},
        {"{{#bird}}{{>mark}}{{/bird}}", "<m c=\"#FFF\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Problems problems;
        EXPECT_EQ(FillTemplate(c.text, values, partials, problems), c.filled);
        // The message is evaluated only when the expectation fails, so front() is not reached on
        // an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST(RankArtTest, BrokenTemplatesAreReported) {
    const RankValues values = {{"robe", "#A00"}};
    // This partial pulls in itself, so filling it would never end without a depth limit; the last
    // case expects that limit to be reported.
    const RankValues loop = {{"self", "{{>self}}"}};
    struct Case {
        std::string text, problem;
    };
    const Case cases[] = {
        {"{{crown}}", "no column \"crown\""},
        {"{{#robe}}<open/>", "section \"robe\" is never closed"},
        {"{{/robe}}", "closes no section"},
        {"{{>wing}}", "no partial template \"wing\""},
        {"{{robe", "never closed"},
        {"{{>self}}", "nests too deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Problems problems;
        FillTemplate(c.text, values, loop, problems);
        // Here a failure can mean that the list is empty, so the message has to guard front().
        EXPECT_TRUE(Mentions(problems, c.problem)) << (problems.empty() ? "" : problems.front());
    }
}

TEST(RankArtTest, OneFilePerTemplateAndRungWhenTheTableFollowsTheLadder) {
    const std::map<std::string, std::string> templates = {{"head", "<h c=\"{{hat}}\"/>"},
                                                          {"body", "<b c=\"{{robe}}\"/>"}};
    const std::string table = "rung,title,hat,robe\n0,童生,#111,#A00\n1,秀才,#222,#B00\n";
    Problems problems;
    auto files = BuildRankArt(templates, {}, table, {"童生", "秀才"}, problems);
    ASSERT_TRUE(files) << problems.front();
    // Two templates times two rungs give four files, each named after its template and rung
    // number. The row with rung 1 supplies #222 for head_1.
    EXPECT_EQ(files->size(), 4u);
    EXPECT_EQ(files->at("head_1.svg"), "<h c=\"#222\"/>");
    EXPECT_EQ(files->at("body_0.svg"), "<b c=\"#A00\"/>");

    struct Case {
        std::string table;
        std::vector<std::string> titles;
        std::string problem;
    };
    const Case broken[] = {
        {"rung,title,hat,robe\n0,童生,#111,#A00\n",
         {"童生", "秀才"},
         "1 rungs, the title ladder 2"},
        {"rung,title,hat,robe\n0,童生,#111,#A00\n1,举人,#222,#B00\n",
         {"童生", "秀才"},
         "rung 1 is \"举人\""},
        {"rung,title,hat,robe\n1,童生,#111,#A00\n", {"童生"}, "line 2: rung 1, expected 0"},
        {"rung,title,hat\n0,童生,#111\n", {"童生"}, "no column \"robe\""},
        {"title,hat\n童生,#111\n", {"童生"}, "no \"rung\" column"},
        {"rung,title\n0,童生,#111\n", {"童生"}, "line 2: 3 cells, the header has 2"},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.table);
        Problems found;
        // One problem withholds the whole result; the files that could have been filled are not
        // returned.
        EXPECT_FALSE(BuildRankArt(templates, {}, c.table, c.titles, found));
        EXPECT_TRUE(Mentions(found, c.problem)) << (found.empty() ? "" : found.front());
    }
}

}  // namespace
}  // namespace contentc
