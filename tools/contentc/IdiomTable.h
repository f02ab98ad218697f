#pragma once
// Chooses and orders the idiom table from dictionary entries.
//
// Kept: entries whose simplified form is exactly four Han characters of one
// UTF-16 unit each, whose pinyin has exactly four syllables that convert to
// tone marks, and whose cleaned gloss is not empty. A word appears once: the
// first entry in dictionary order that carries the idiom marker, or else the
// first entry, speaks for it.
//
// Order: first every word the dictionary marks as an idiom, then set phrases
// (unmarked, no proper-noun syllables, listed in a frequency corpus). Within
// each group: book-corpus count descending, then film-subtitle count descending,
// then dictionary order. Construction fails when fewer than `minEntries` words
// qualify.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/contentc/CedictEntry.h"
#include "tools/contentc/WordFrequency.h"

namespace contentc {

struct IdiomRecord {
    std::string pron;
    std::string word;
    std::string source;
    std::string expl;
    bool markedIdiom = false;
};

struct IdiomTableStats {
    size_t fourCharacterWords = 0;  // distinct simplified four-Han-character words seen
    size_t markedIdioms = 0;        // of the table
    size_t setPhrases = 0;          // of the table
    size_t withSource = 0;
    size_t droppedPinyin = 0;  // syllable count or conversion
    size_t droppedEmptyGloss = 0;
};

class IdiomTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<IdiomRecord> BuildIdiomTable(const std::vector<CedictEntry>& entries,
                                         const WordFrequency& book, const WordFrequency& film,
                                         size_t minEntries, IdiomTableStats* stats = nullptr);

// The "idioms" resource text: {"idioms":[{"pron","word","source","expl"},...]},
// one entry per line.
std::string IdiomTableToJson(const std::vector<IdiomRecord>& table);

}  // namespace contentc
