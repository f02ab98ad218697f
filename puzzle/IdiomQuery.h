#pragma once
// What a player types to find an idiom: some of its characters ("马当"), or its pinyin
// with tone marks optional ("yī mǎ", "yi ma", "yima", "yi3"). Pinyin matches from the
// start of any syllable and runs on across syllables, so "ma dang" and "madang" find
// 一马当先 but "an" does not find every idiom with a syllable ending in "an".
//
// How ü is typed: as "v" (as on pinyin keyboards), as "ü" (with or without a tone mark)
// or as "u:". A plain "u" finds ü as well ("nu" finds nǚ), since many players never
// learnt the v; "v" finds only ü. Spaces, apostrophes, hyphens and tone digits are
// ignored; letters are matched without regard to case.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An idiom's pinyin made ready for matching: the letters of its syllables without tone
// marks, lower case, ü written as v, joined; and where each syllable starts.
struct FoldedPinyin {
    std::string letters;
    std::vector<std::uint16_t> starts;

    // From "yī mǎ dāng xiān" (syllables separated by spaces).
    static FoldedPinyin From(std::string_view pron);
};

class IdiomQuery {
public:
    explicit IdiomQuery(std::string_view typed);

    // Nothing to search for (empty, or only spaces and tone digits): everything matches.
    bool Empty() const { return chars_.empty() && letters_.empty(); }
    // The characters typed (in order, UTF-8) and the pinyin letters (folded).
    const std::string& Chars() const { return chars_; }
    const std::string& Letters() const { return letters_; }

    // True when `word` holds the typed characters as one run and `pinyin` holds the
    // typed letters from a syllable's start; a query of both kinds needs both.
    bool Matches(std::string_view word, const FoldedPinyin& pinyin) const;

private:
    std::string chars_;
    std::string letters_;
};
