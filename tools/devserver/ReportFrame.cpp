/*
 * Wraps a report text in zero bytes and takes it out again, with both directions agreeing on one
 * form for each text size. Decode picks the form by the first two bytes and then checks length and
 * tail, so a body framed in the wrong form for its size is refused.
 */
#include "tools/devserver/ReportFrame.h"

#include <cstdint>

#include "tools/devserver/Reply.h"

namespace devserver {

namespace {

bool AllZero(std::string_view bytes) {
    for (char c : bytes)
        if (c != '\0') return false;
    return true;
}

}  // namespace

std::string ReportFrame::Encode(std::string_view text) {
    if (text.size() < kLongFormFrom) return std::string(text) + std::string(4, '\0');
    // The eight bytes are two leading zeros, four for the length and two zeros at the end: a text
    // of 32764 bytes gives 32772, written as 00 00 80 04.
    const auto total = static_cast<uint32_t>(text.size() + 8);
    std::string out(2, '\0');
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((total >> shift) & 0xFF));
    out.append(text);
    out.append(2, '\0');
    return out;
}

std::string ReportFrame::Decode(std::string_view body) {
    const size_t n = body.size();
    // A report text never starts with a zero byte, so two leading zeros in a body that
    // can hold the long form's eight framing bytes mean the long form.
    if (n >= 8 && body[0] == '\0' && body[1] == '\0') {
        uint32_t length = 0;
        // Without the cast a byte from 0x80 up could be sign-extended and spoil the bits already
        // gathered.
        for (size_t i = 2; i < 6; ++i) length = (length << 8) | static_cast<unsigned char>(body[i]);
        if (length != n)
            throw BadRequest("frame: the length field says " + std::to_string(length) +
                             " bytes but the body has " + std::to_string(n));
        if (n - 8 < kLongFormFrom)
            throw BadRequest("frame: a text of " + std::to_string(n - 8) +
                             " bytes must use the short form");
        if (!AllZero(body.substr(n - 2)))
            throw BadRequest("frame: the long form must end in two zero bytes");
        return std::string(body.substr(6, n - 8));
    }
    // Four zero bytes alone are a valid frame and give an empty text.
    if (n < 4)
        throw BadRequest("frame: " + std::to_string(n) + " bytes is shorter than the 4-byte tail");
    if (!AllZero(body.substr(n - 4)))
        throw BadRequest("frame: the body must end in four zero bytes");
    if (n - 4 >= kLongFormFrom)
        throw BadRequest("frame: a text of " + std::to_string(n - 4) +
                         " bytes must use the long form");
    return std::string(body.substr(0, n - 4));
}

}  // namespace devserver
