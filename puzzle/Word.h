#pragma once
// Word records of the crossword: an idiom of the table, its characters as placed on
// the generator's board, and the room found for a crossing word.
//
// A "character" here is one 16-bit code unit of the idiom text (the idioms are all
// in the Basic Multilingual Plane). Texts are stored as UTF-8; ToUtf16/ToUtf8 convert.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class CharDirection { HORIZONTAL = 0, VERTICAL = 1, CROSS = 2 };

struct WordChar {
    char16_t c = 0;
    // Orientation of the word that placed the character, CROSS once a second,
    // perpendicular word shares it.
    CharDirection direction = CharDirection::HORIZONTAL;
    int x = 0;
    int y = 0;

    WordChar() = default;
    WordChar(char16_t c_, int x_, int y_) : c(c_), x(x_), y(y_) {}
};

struct Word {
    int id = 0;            // the idiom's position in the idiom table
    std::string word;      // UTF-8 text
    std::u16string units;  // the text as 16-bit characters (what the index is keyed by)
    // Set when the generator places the word: element k is the character at the word's
    // k-th position. Shared with the board that placed it (a crossing character is one
    // object in both words). Empty until placed.
    std::vector<std::shared_ptr<WordChar>> chars;
};

struct PossibleWord {
    int startCharIndex = 0;  // position within a candidate word that the shared char takes
    char16_t c = 0;          // the shared character
};

// UTF-8 -> 16-bit code units. Malformed bytes become U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
// One 16-bit code unit -> its UTF-8 form (a lone surrogate is encoded as its 3 bytes).
std::string ToUtf8(char16_t c);
std::string ToUtf8(std::u16string_view units);
