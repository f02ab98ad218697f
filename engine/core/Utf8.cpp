/*
 * Converts between UTF-8 and code points. Utf8SequenceLength does the checking, and NextCodePoint
 * relies on it to read continuation bytes without testing them again; the whole-string functions
 * loop over the single-character ones.
 */
#include "engine/core/Utf8.h"

namespace engine {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xE2 & 0xF0 is 0xE0, so 3. A stray continuation
    // byte matches no pattern and gets 1.
    const std::size_t n = b0 < 0x80            ? 1
                          : (b0 & 0xE0) == 0xC0 ? 2
                          : (b0 & 0xF0) == 0xE0 ? 3
                          : (b0 & 0xF8) == 0xF0 ? 4
                                                : 1;
    // Subtracting can't wrap because i is below the size. A 3-byte lead with 2 bytes left gives 1.
    if (n == 1 || n > text.size() - i) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const std::size_t n = Utf8SequenceLength(text, i);
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (n == 1) {
        ++i;
        return b0 < 0x80 ? char32_t{b0} : kReplacementCharacter;
    }
    // The mask drops the length bits; for n = 3 it is 0x0F. Bytes E2 82 AC build up as 0x2, 0x82,
    // 0x20AC.
    char32_t cp = b0 & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    return cp;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point uses at least one byte, so this is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(NextCodePoint(text, i));
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    // Three bytes cover code points up to U+FFFF; longer ones may make the string grow.
    out.reserve(text.size() * 3);
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

}  // namespace engine
