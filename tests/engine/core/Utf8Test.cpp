/*
 * Checks UTF-8 decoding, encoding and the sequence length helper against each other, with both
 * well-formed and broken bytes.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Test, DecodesEveryLengthAndResumesAfterMalformedBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string code_points;
    };
    // Some literals are split in two because a hex escape takes in every hex digit after it:
    // "\x80b" would be read as a single escape.
    const Case cases[] = {
        {"ascii", "ab", U"ab"},
        {"two to four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\xA0\x80\x80", U"\u00E9\u4E2D\U00020000"},
        {"stray continuation", "a\x80" "b", U"a\uFFFDb"},
        {"bad lead", "\xFF" "a", U"\uFFFDa"},
        // A truncated sequence costs only its own bytes; what follows still decodes.
        {"truncated at the end", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
        {"broken by ascii", "\xE4" "a\xB8", U"\uFFFDa\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::DecodeUtf8(c.bytes), c.code_points) << c.name;
        std::size_t count = 0;
        // The helper must return at least 1 even on a bad byte, or this loop would not end. Its
        // steps must also match the decoder's: "a", E4, B8 gives three steps and three code
        // points.
        for (std::size_t i = 0; i < c.bytes.size(); i += engine::Utf8SequenceLength(c.bytes, i))
            ++count;
        EXPECT_EQ(count, c.code_points.size()) << c.name;
    }
}

// The sample has one character of each length from one to four bytes.
TEST(Utf8Test, EncodeRoundTripsDecode) {
    const std::u32string text = U"a\u00E9\u4E2D\U00020000";
    EXPECT_EQ(engine::EncodeUtf8(text), "a\xC3\xA9\xE4\xB8\xAD\xF0\xA0\x80\x80");
    EXPECT_EQ(engine::DecodeUtf8(engine::EncodeUtf8(text)), text);
}

}  // namespace
