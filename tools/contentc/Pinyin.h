#pragma once
// Numbered pinyin as the dictionary writes it ("yi1 ma3 dang1 xian1", "lu:4",
// "Zhuang1") to tone-marked pinyin ("yī mǎ dāng xiān", "lǜ", "Zhuāng").
//
// Mark placement: a or e takes the mark; otherwise o in "ou"; otherwise the
// last vowel. "u:" and "v" are ü. Tone 5 (neutral) has no mark. Syllables
// without a vowel (m, n, ng, hm, hng) carry the mark on the m or n.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace contentc {

// One syllable: letters (with an optional "u:"), then a tone digit 1-5.
// Nothing when the token is not such a syllable (punctuation, Latin letters
// without a tone, a tone outside 1-5).
std::optional<std::string> ToneMarkSyllable(std::string_view numbered);

// Space-separated syllables; the result joins them with single spaces.
// Nothing when any syllable fails to convert.
std::optional<std::string> ToneMarkPinyin(std::string_view numbered);

// The syllables of a numbered pinyin string, split on runs of spaces.
std::vector<std::string_view> SplitSyllables(std::string_view numbered);

}  // namespace contentc
