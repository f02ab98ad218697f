#include "puzzle/IdiomQuery.h"

#include <string_view>

#include "engine/core/Utf8.h"

namespace {

// The pinyin letters written with a tone mark (either case), by their bare letter;
// ü in every form is 'v'.
struct Marked {
    std::u32string_view forms;
    char bare;
};
constexpr Marked kMarked[] = {
    {U"āáǎàĀÁǍÀ", 'a'}, {U"ēéěèêĒÉĚÈÊ", 'e'}, {U"īíǐìĪÍǏÌ", 'i'}, {U"ōóǒòŌÓǑÒ", 'o'},
    {U"ūúǔùŪÚǓÙ", 'u'}, {U"üǖǘǚǜÜǕǗǙǛ", 'v'}, {U"ńňǹ", 'n'},      {U"ḿ", 'm'},
};

char ToneFree(char32_t cp) {
    for (const Marked& m : kMarked)
        if (m.forms.find(cp) != std::u32string_view::npos) return m.bare;
    return 0;
}

bool IsCombiningTone(char32_t cp) {
    return cp == 0x0300 || cp == 0x0301 || cp == 0x0304 || cp == 0x030C;
}
constexpr char32_t kCombiningDiaeresis = 0x0308;

// Where typed text splits into idiom characters and pinyin letters: the CJK blocks and
// everything above them (full-width punctuation included) are characters.
constexpr char32_t kFirstCjk = 0x2E80;

// Appends the folded form of one code point of pinyin to `letters`; false when the
// code point is no part of pinyin (separators, digits, anything else).
bool FoldLetter(char32_t cp, std::string& letters) {
    if (cp < 0x80) {
        const char c = static_cast<char>(cp);
        if (c >= 'a' && c <= 'z') {
            letters += c;
            return true;
        }
        if (c >= 'A' && c <= 'Z') {
            letters += static_cast<char>(c - 'A' + 'a');
            return true;
        }
        if (c == ':' && !letters.empty() && letters.back() == 'u') {
            letters.back() = 'v';  // "u:" for ü
            return true;
        }
        return false;
    }
    if (char bare = ToneFree(cp)) {
        letters += bare;
        return true;
    }
    if (cp == kCombiningDiaeresis && !letters.empty() && letters.back() == 'u') {
        letters.back() = 'v';
        return true;
    }
    return IsCombiningTone(cp);  // a tone mark typed after its vowel: nothing to add
}

}  // namespace

FoldedPinyin FoldedPinyin::From(std::string_view pron) {
    FoldedPinyin out;
    out.letters.reserve(pron.size());
    bool atStart = true;
    for (size_t i = 0; i < pron.size();) {
        const char32_t cp = engine::NextCodePoint(pron, i);
        if (cp == U' ') {
            atStart = true;
            continue;
        }
        const size_t before = out.letters.size();
        if (!FoldLetter(cp, out.letters) || out.letters.size() == before) continue;
        if (atStart) out.starts.push_back(static_cast<std::uint16_t>(before));
        atStart = false;
    }
    return out;
}

IdiomQuery::IdiomQuery(std::string_view typed) {
    for (size_t i = 0; i < typed.size();) {
        const size_t at = i;
        const char32_t cp = engine::NextCodePoint(typed, i);
        if (cp >= kFirstCjk) {
            chars_.append(typed.substr(at, i - at));
            continue;
        }
        FoldLetter(cp, letters_);
    }
}

bool IdiomQuery::Matches(std::string_view word, const FoldedPinyin& pinyin) const {
    if (!chars_.empty() && word.find(chars_) == std::string_view::npos) return false;
    if (letters_.empty()) return true;
    const std::string& text = pinyin.letters;
    for (std::uint16_t start : pinyin.starts) {
        if (text.size() - start < letters_.size()) break;
        size_t k = 0;
        for (; k < letters_.size(); ++k) {
            const char want = letters_[k], have = text[start + k];
            if (want != have && !(want == 'u' && have == 'v')) break;
        }
        if (k == letters_.size()) return true;
    }
    return false;
}
