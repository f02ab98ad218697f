/*
 * Feeds ParseAdmittedPhrases one text that mixes good and bad lines, then checks the accepted
 * words and the numbered problems together.
 */
#include <gtest/gtest.h>

#include "tools/contentc/AdmittedPhrases.h"

namespace contentc {
namespace {

TEST(AdmittedPhrasesTest, OneFourCharacterWordALine) {
    std::vector<std::string> words;
    const Problems p = ParseAdmittedPhrases(
        "# reviewed\n坚定不移\n全力以赴\r\n\n坚定不移\n一路\n坚定\t不移\n", words);
    EXPECT_EQ(words, (std::vector<std::string>{"坚定不移", "全力以赴"}));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0], "line 5: 坚定不移 is already listed on line 2");
    EXPECT_EQ(p[1], "line 6: \"一路\" is not four Han characters");
    EXPECT_EQ(p[2], "line 7: expected one word, 2 fields found");
}

}  // namespace
}  // namespace contentc
