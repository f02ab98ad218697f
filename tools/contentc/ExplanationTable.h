#pragma once
// The team's Chinese explanations of the idioms ("idioms/explanations.tsv" under the
// content sources): one row per idiom, keyed by the word,
//
//   word <TAB> explanation [<TAB> source]
//
// The explanation is one or two plain sentences in Chinese; the source, where there
// is one, names the work in title marks (《论语·学而》), optionally followed by
// the line. Rows replace the dictionary's English gloss as an entry's explanation;
// the gloss stays beside it.
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentc/IdiomTable.h"
#include "tools/contentc/PackedDocuments.h"

namespace contentc {

struct ExplanationRow {
    int line = 0;
    std::string word;
    std::string expl;
    std::string source;
};

// Reads and checks every row: the word is Han characters, the explanation is not
// empty, holds Chinese and fits the window, the source names a work and fits, and
// no word has two rows. Rows with a problem are left out of `rows`.
Problems ParseExplanations(std::string_view text, std::vector<ExplanationRow>& rows);

// Gives each table entry with a row its Chinese explanation and source, keeping the
// English gloss in `gloss`. A row whose word is not in the table is a problem.
Problems ApplyExplanations(const std::vector<ExplanationRow>& rows,
                           std::vector<IdiomRecord>& table);

}  // namespace contentc
