/*
 * Converts idiom text between UTF-8 and the 16-bit units that the word index is keyed by.
 */
#include "puzzle/Word.h"

#include "engine/core/Utf8.h"

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = engine::NextCodePoint(s, i);
        if (cp >= 0x10000) {
            // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D
            // and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string ToUtf8(char16_t c) {
    std::string out;
    engine::AppendUtf8(out, c);
    return out;
}

std::string ToUtf8(std::u16string_view units) {
    std::string out;
    // Three bytes per unit is the upper bound, as a surrogate pair needs four for two units.
    out.reserve(units.size() * 3);
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        engine::AppendUtf8(out, cp);
    }
    return out;
}
