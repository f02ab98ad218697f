/*
 * Turns numbered pinyin into tone-marked UTF-8. ToneMarkPinyin splits the text on spaces, passes
 * each token to ToneMarkSyllable and gives up at the first one that fails, so no partial result
 * comes out. A syllable is first turned into UTF-32 letters, because the mark's place is an index
 * into them and ü has to be one element; they are encoded only once the mark is in place.
 */
#include "tools/contentc/Pinyin.h"

#include <array>

#include "tools/contentc/Utf8.h"

namespace contentc {
namespace {

constexpr char32_t kUmlautLower = U'\u00FC';  // ü
constexpr char32_t kUmlautUpper = U'\u00DC';  // Ü

// Precomposed marked vowels: [vowel][tone - 1].
struct MarkedVowel {
    char32_t base;
    std::array<char32_t, 4> marked;
};
// Tones 1 to 4 must stay in this order, since the column is tone - 1. Each vowel that IsVowel
// accepts needs a row for both cases, or ToneMarkSyllable would return it unmarked without
// failing.
constexpr std::array<MarkedVowel, 12> kMarked{{
    {U'a', {U'\u0101', U'\u00E1', U'\u01CE', U'\u00E0'}},
    {U'e', {U'\u0113', U'\u00E9', U'\u011B', U'\u00E8'}},
    {U'i', {U'\u012B', U'\u00ED', U'\u01D0', U'\u00EC'}},
    {U'o', {U'\u014D', U'\u00F3', U'\u01D2', U'\u00F2'}},
    {U'u', {U'\u016B', U'\u00FA', U'\u01D4', U'\u00F9'}},
    {kUmlautLower, {U'\u01D6', U'\u01D8', U'\u01DA', U'\u01DC'}},
    {U'A', {U'\u0100', U'\u00C1', U'\u01CD', U'\u00C0'}},
    {U'E', {U'\u0112', U'\u00C9', U'\u011A', U'\u00C8'}},
    {U'I', {U'\u012A', U'\u00CD', U'\u01CF', U'\u00CC'}},
    {U'O', {U'\u014C', U'\u00D3', U'\u01D1', U'\u00D2'}},
    {U'U', {U'\u016A', U'\u00DA', U'\u01D3', U'\u00D9'}},
    {kUmlautUpper, {U'\u01D5', U'\u01D7', U'\u01D9', U'\u01DB'}},
}};

// Combining marks for the vowel-less syllables (macron, acute, caron, grave).
constexpr std::array<char32_t, 4> kCombining{U'\u0304', U'\u0301', U'\u030C', U'\u0300'};

char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
    if (c == kUmlautUpper) return kUmlautLower;
    return c;
}

bool IsVowel(char32_t c) {
    const char32_t l = Lower(c);
    return l == U'a' || l == U'e' || l == U'i' || l == U'o' || l == U'u' || l == kUmlautLower;
}

// Bytes of a multi-byte UTF-8 character fail this test, so a token that already holds a marked
// vowel is rejected.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::optional<std::string> ToneMarkSyllable(std::string_view numbered) {
    if (numbered.size() < 2) return std::nullopt;
    const char toneChar = numbered.back();
    if (toneChar < '1' || toneChar > '5') return std::nullopt;
    const int tone = toneChar - '0';
    const std::string_view body = numbered.substr(0, numbered.size() - 1);

    std::u32string letters;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == ':') return std::nullopt;  // only valid right after u, handled below
        if (!IsAsciiLetter(c)) return std::nullopt;
        if ((c == 'u' || c == 'U') && i + 1 < body.size() && body[i + 1] == ':') {
            letters.push_back(c == 'u' ? kUmlautLower : kUmlautUpper);
            // Skips the colon, which the next turn would otherwise reject: the body "lu:" becomes
            // the two letters l and ü.
            ++i;
        } else if (c == 'v' || c == 'V') {
            letters.push_back(c == 'v' ? kUmlautLower : kUmlautUpper);
        } else {
            letters.push_back(static_cast<char32_t>(c));
        }
    }
    if (letters.empty()) return std::nullopt;
    // Must return before the lookups below, whose tables have four columns: tone - 1 would be 4.
    if (tone == 5) return EncodeUtf8(letters);

    // Where the mark goes.
    size_t at = std::u32string::npos;
    // The first a or e wins wherever it stands: "xian1" marks the a at index 2, not the i.
    for (size_t i = 0; i < letters.size() && at == std::u32string::npos; ++i) {
        const char32_t l = Lower(letters[i]);
        if (l == U'a' || l == U'e') at = i;
    }
    if (at == std::u32string::npos) {
        // Without this pass the last-vowel search would put the mark of "zhou1" on the u.
        for (size_t i = 0; i + 1 < letters.size(); ++i) {
            if (Lower(letters[i]) == U'o' && Lower(letters[i + 1]) == U'u') {
                at = i;
                break;
            }
        }
    }
    if (at == std::u32string::npos) {
        // The decrement sits in the test so that index 0 is still visited with an unsigned
        // counter. "gui4" marks the i, "liu2" the u.
        for (size_t i = letters.size(); i-- > 0;) {
            if (IsVowel(letters[i])) {
                at = i;
                break;
            }
        }
    }
    if (at == std::u32string::npos) {
        // m, n, ng, hm, hng: the nasal carries the mark as a combining character.
        for (size_t i = 0; i < letters.size(); ++i) {
            const char32_t l = Lower(letters[i]);
            if (l == U'm' || l == U'n') {
                // A combining mark follows its base letter, hence the + 1: "ng2" becomes n, acute,
                // g.
                letters.insert(letters.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                               kCombining[static_cast<size_t>(tone - 1)]);
                return EncodeUtf8(letters);
            }
        }
        // Reached by letters such as "r4"; "r5" has already returned as plain "r".
        return std::nullopt;
    }
    for (const MarkedVowel& v : kMarked) {
        if (v.base == letters[at]) {
            letters[at] = v.marked[static_cast<size_t>(tone - 1)];
            break;
        }
    }
    return EncodeUtf8(letters);
}

// The views point into the caller's text and must not outlive it. Other whitespace, such as a tab,
// stays inside a token, which ToneMarkSyllable then rejects.
std::vector<std::string_view> SplitSyllables(std::string_view numbered) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < numbered.size()) {
        while (i < numbered.size() && numbered[i] == ' ') ++i;
        const size_t start = i;
        while (i < numbered.size() && numbered[i] != ' ') ++i;
        if (i > start) out.push_back(numbered.substr(start, i - start));
    }
    return out;
}

std::optional<std::string> ToneMarkPinyin(std::string_view numbered) {
    const auto syllables = SplitSyllables(numbered);
    // Empty or all-space text counts as a failure, not as an empty result.
    if (syllables.empty()) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < syllables.size(); ++i) {
        auto marked = ToneMarkSyllable(syllables[i]);
        if (!marked) return std::nullopt;
        if (i > 0) out.push_back(' ');
        out += *marked;
    }
    return out;
}

}  // namespace contentc
