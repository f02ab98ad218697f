#include "config/LogExcerpt.h"

namespace MorvikGames::Config {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when the bytes there are
// not one (stray continuation byte, overlong form, surrogate, cut-off sequence).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char min2 = 0x80, max2 = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) min2 = 0xA0;  // overlong
        if (lead == 0xED) max2 = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) min2 = 0x90;  // overlong
        if (lead == 0xF4) max2 = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < min2 || byte(i + 1) > max2) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

const char* ShortEscape(unsigned char b) {
    switch (b) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\\':
            return "\\\\";
        default:
            return nullptr;
    }
}

void AppendHex(std::string& out, unsigned char b) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
}

// The C1 controls (U+0080 to U+009F, NEL among them) and the line and paragraph
// separators: valid characters that some log readers still take as line breaks.
bool IsLineControl(std::string_view c) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(c[k]); };
    if (c.size() == 2) return b(0) == 0xC2 && b(1) <= 0x9F;
    return c.size() == 3 && b(0) == 0xE2 && b(1) == 0x80 && (b(2) == 0xA8 || b(2) == 0xA9);
}

// "\uXXXX" for a two- or three-byte character.
void AppendCodePoint(std::string& out, std::string_view c) {
    const auto b = [&](std::size_t k) {
        return static_cast<unsigned>(static_cast<unsigned char>(c[k]));
    };
    const unsigned cp = c.size() == 2
                            ? ((b(0) & 0x1F) << 6) | (b(1) & 0x3F)
                            : ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(cp >> shift) & 0xF]);
}

}  // namespace

std::string LogExcerpt(std::string_view text, std::size_t maxBytes) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (i + 1 > maxBytes) break;
            if (const char* escape = ShortEscape(b))
                out += escape;
            else if (b < 0x20 || b == 0x7F)
                AppendHex(out, b);
            else
                out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            if (i + 1 > maxBytes) break;
            AppendHex(out, b);
            ++i;
            continue;
        }
        if (i + length > maxBytes) break;
        if (IsLineControl(text.substr(i, length)))
            AppendCodePoint(out, text.substr(i, length));
        else
            out.append(text.substr(i, length));
        i += length;
    }
    if (i < text.size()) out += "...(" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace MorvikGames::Config
