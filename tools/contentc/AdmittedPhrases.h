#pragma once
// Set phrases the team has reviewed and judged to be idioms although the dictionary
// does not mark them ("idioms/admitted.txt" under the content sources): one word a
// line. They join the dictionary's marked idioms in the common prefix of the table,
// from which boards are seeded; plain nouns and technical terms stay out of it.
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentc/PackedDocuments.h"

namespace contentc {

// Reads and checks the list: one field per line, four Han characters, no word twice.
Problems ParseAdmittedPhrases(std::string_view text, std::vector<std::string>& words);

}  // namespace contentc
