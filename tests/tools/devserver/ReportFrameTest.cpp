/*
 * Checks the framing of report texts in both directions: Encode picks one of two forms by the
 * length of the text, and Decode must give the text back or throw BadRequest. The short form is
 * the text and four zero bytes. The long form is two zero bytes, the whole body's length in four
 * bytes with the highest first, the text, and two zero bytes.
 */
#include <gtest/gtest.h>

#include "tools/devserver/Reply.h"
#include "tools/devserver/ReportFrame.h"

using devserver::BadRequest;
using devserver::ReportFrame;

TEST(ReportFrameTest, EncodesBothFormsAndDecodesThemBack) {
    struct Case {
        size_t length;
        size_t framed;
        bool longForm;
    };
    // The switch lies between 32763 and 32764 bytes: 32763 + 4 = 32767 still fits a signed 16-bit
    // number, while one byte more would not and takes the long form, 32764 + 8 = 32772.
    const Case cases[] = {{0, 4, false},
                          {10, 14, false},
                          {32763, 32767, false},
                          {32764, 32772, true},
                          {40000, 40008, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        if (!text.empty()) text.front() = '{';
        const std::string body = ReportFrame::Encode(text);
        ASSERT_EQ(body.size(), c.framed);
        if (c.longForm) {
            EXPECT_EQ(body.substr(0, 2), std::string(2, '\0'));
            const uint32_t length = (uint32_t{static_cast<unsigned char>(body[2])} << 24) |
                                    (uint32_t{static_cast<unsigned char>(body[3])} << 16) |
                                    (uint32_t{static_cast<unsigned char>(body[4])} << 8) |
                                    static_cast<unsigned char>(body[5]);
            EXPECT_EQ(length, body.size());
            EXPECT_EQ(body.substr(body.size() - 2), std::string(2, '\0'));
        } else {
            EXPECT_EQ(body.substr(body.size() - 4), std::string(4, '\0'));
        }
        EXPECT_EQ(ReportFrame::Decode(body), text);
    }
    // The long form's length field for 40000 bytes: 40008 = 0x00009C48.
    EXPECT_EQ(ReportFrame::Encode(std::string(40000, 'a')).substr(0, 6),
              std::string("\0\0\0\0\x9C\x48", 6));
}

TEST(ReportFrameTest, RefusesWrongFrames) {
    std::string longBody = ReportFrame::Encode(std::string(40000, 'a'));
    std::string wrongLength = longBody;
    // The field now says 40007 for a body of 40008 bytes.
    wrongLength[5] = '\x47';
    std::string noLongTail = longBody;
    noLongTail.back() = 'z';
    // The length field is right here, 6 + 5 + 2 = 13 = 0x0d, so the refusal can come only from a
    // short text using the long form. The explicit size 6 keeps the zero bytes, at which a plain
    // literal would end.
    std::string shortInLongForm = std::string("\0\0\0\0\0\x0d", 6) + "abcde" + std::string(2, '\0');
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"shorter than the tail", std::string("ab", 2)},
        {"no zero tail", "{\"a\":1}abcd"},
        {"tail of three zeros", std::string("{}\0\0\0", 5)},
        {"long text in the short form", std::string(32764, 'a') + std::string(4, '\0')},
        {"length field wrong", wrongLength},
        {"long form without its zero tail", noLongTail},
        {"short text in the long form", shortInLongForm},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(ReportFrame::Decode(body), BadRequest);
    }
}
