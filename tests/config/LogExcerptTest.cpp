#include <gtest/gtest.h>

#include <string>

#include "config/LogExcerpt.h"

using MorvikGames::Config::LogExcerpt;

namespace {

TEST(LogExcerpt, EscapesWhatCouldBreakALogLine) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"{\"configs\": []}", "{\"configs\": []}"},
        {"a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
        {"C:\\path\\n", "C:\\\\path\\\\n"},  // a real backslash stays told apart from "\n"
        {std::string("\0\x1b[2J\x7f", 6), "\\x00\\x1b[2J\\x7f"},
        {"第一关", "第一关"},
        {"\xff\xfe-\xc3", "\\xff\\xfe-\\xc3"},                  // stray bytes, a cut-off sequence
        {"\xc0\xaf\xed\xa0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"},  // overlong form, surrogate
        {"-\xc2\x85-\xe2\x80\xa8-", "-\\u0085-\\u2028-"},       // NEL, line separator
    };
    for (const Case& c : cases) EXPECT_EQ(LogExcerpt(c.text), c.expected) << c.text;
}

TEST(LogExcerpt, KeepsABoundedPrefixWithoutSplittingCharacters) {
    EXPECT_EQ(LogExcerpt("abcdef", 6), "abcdef");
    EXPECT_EQ(LogExcerpt("abcdefg", 6), "abcdef...(7 bytes)");
    // "关" is three bytes: a second one does not fit after "ab关" in seven.
    EXPECT_EQ(LogExcerpt("ab关关", 4), "ab...(8 bytes)");
    EXPECT_EQ(LogExcerpt("ab关关", 7), "ab关...(8 bytes)");

    const std::string huge(50 << 20, '\n');
    const std::string out = LogExcerpt(huge);
    EXPECT_EQ(out.size(), 512 * 2 + std::string("...(52428800 bytes)").size());
    EXPECT_EQ(out.find('\n'), std::string::npos);
}

}  // namespace
