#pragma once
// Readings the dictionary data gets wrong ("idioms/readings.tsv" under the content
// sources): one row per idiom,
//
//   word <TAB> tone-marked reading
//
// with one syllable per character, separated by single spaces ("zhuāng mú zuò
// yàng"). A capital stays where it is written; everything else the build lowers.
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentc/IdiomTable.h"
#include "tools/contentc/PackedDocuments.h"

namespace contentc {

struct ReadingCorrection {
    int line = 0;
    std::string word;
    std::string pron;
};

// Reads and checks every row: Han characters, as many syllables as characters,
// each syllable pinyin letters with at most one tone mark, no word twice. Rows with
// a problem are left out of `rows`.
Problems ParseReadingCorrections(std::string_view text, std::vector<ReadingCorrection>& rows);

// Replaces the readings of the table entries. A row whose word is not in the table,
// or that repeats the reading the table already has, is a problem (a stale row
// hides whether the correction is still needed). `applied` counts the changes.
Problems ApplyReadingCorrections(const std::vector<ReadingCorrection>& rows,
                                 std::vector<IdiomRecord>& table, size_t* applied = nullptr);

// True for one pinyin syllable with tone marks: letters (ü included), an optional
// capital first letter, at most one tone-marked vowel.
bool IsToneMarkedSyllable(std::string_view syllable);

}  // namespace contentc
