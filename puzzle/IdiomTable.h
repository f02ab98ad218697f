#pragma once
// The idiom table as play keeps it: one entry per idiom in table order, each with the
// texts of a TempIdiom (same fields, same meaning) as views into one buffer that the
// table owns. Read once at start; the views stay valid while the table lives, also
// when it is moved.
#include <memory>
#include <string_view>
#include <vector>

#include "puzzle/TempIdiom.h"

struct IdiomText {
    std::string_view pron;    // one syllable per character, separated by single spaces
    std::string_view word;    // the idiom text (UTF-8), at most 10 characters
    std::string_view source;  // where the idiom comes from
    std::string_view expl;    // its explanation
    std::string_view gloss;   // the English gloss beside a Chinese explanation, or empty
    std::string_view trad{};  // the idiom in traditional characters, or empty

    // An owning copy (for a window that keeps the entry it shows).
    TempIdiom ToRecord() const {
        return {std::string(pron), std::string(word),  std::string(source),
                std::string(expl), std::string(gloss), std::string(trad)};
    }
};

class IdiomTable {
public:
    // idioms[id] is the entry with that table id.
    std::vector<IdiomText> idioms;

    // Reads the table text ({"idioms": [entry...]}; unknown keys are skipped, a null
    // text reads as empty). Throws engine::JsonError on text of another shape.
    static IdiomTable Parse(std::string_view tableText);
    // The same entries from records already in memory (tools).
    static IdiomTable FromRecords(const TempIdioms& table);
    TempIdioms ToRecords() const;

private:
    std::unique_ptr<char[]> text_;  // every entry's texts back to back
};
