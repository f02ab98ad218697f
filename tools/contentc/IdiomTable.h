#pragma once
// Chooses and orders the idiom table from dictionary entries.
//
// Kept: entries whose simplified form is exactly four Han characters of one
// UTF-16 unit each, whose pinyin has exactly four syllables that convert to
// tone marks, and whose cleaned gloss is not empty. A word appears once: the
// first entry in dictionary order that carries the idiom marker, or else the
// first entry, speaks for it.
//
// Order: first the genuine idioms — every word the dictionary marks as an idiom
// and every word of the reviewed `admitted` list — then the other set phrases
// (unmarked, no proper-noun syllables, listed in a frequency corpus). Within
// each group: book-corpus count descending, then film-subtitle count descending,
// then dictionary order. Construction fails when fewer than `minPrefix` genuine
// idioms qualify: boards are seeded from that many leading entries, and a seed
// must never be a plain noun.
//
// Readings are lowered to small letters (names keep no capital inside an idiom);
// the explanation is the cleaned English gloss, shortened to what the window shows.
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
    bool genuine = false;    // marked or admitted: part of the common prefix
    std::string gloss;       // the English gloss once `expl` is the team's Chinese text
    bool explained = false;  // `expl` is the team's Chinese text
    // The dictionary's traditional form, character for character with `word`; empty
    // when the entry's form does not line up (the game then converts `word`).
    std::string traditional{};
};

struct IdiomTableStats {
    size_t fourCharacterWords = 0;  // distinct simplified four-Han-character words seen
    size_t markedIdioms = 0;        // of the table
    size_t admitted = 0;            // reviewed set phrases in the prefix
    size_t setPhrases = 0;          // of the table, after the prefix
    size_t loweredReadings = 0;     // readings that had a capital letter
    // Words of the admitted list that are no unmarked four-character entry with a
    // usable reading (a typo, or an entry the dictionary already marks).
    std::vector<std::string> admittedUnknown;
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
                                         size_t minPrefix,
                                         const std::vector<std::string>& admitted = {},
                                         IdiomTableStats* stats = nullptr);

// The "idioms" resource text:
// {"idioms":[{"pron","word","source","expl"[,"gloss"][,"trad"]},...]}, one entry per
// line; "gloss" only where the explanation is the team's text, "trad" only where the
// entry has a traditional form.
std::string IdiomTableToJson(const std::vector<IdiomRecord>& table);

}  // namespace contentc
