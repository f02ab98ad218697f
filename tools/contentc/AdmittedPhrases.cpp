/*
 * Collects the accepted phrases in file order and reports one problem for each rejected line,
 * carrying on so that a single run shows them all.
 */
#include "tools/contentc/AdmittedPhrases.h"

#include <unordered_map>

#include "tools/contentc/SourceLines.h"
#include "tools/contentc/Utf8.h"

namespace contentc {

Problems ParseAdmittedPhrases(std::string_view text, std::vector<std::string>& words) {
    Problems problems;
    std::unordered_map<std::string, int> firstLine;
    for (const SourceLine& line : ReadSourceLines(text)) {
        const std::string at = LinePrefix(line);
        if (line.fields.size() != 1) {
            problems.push_back(at + "expected one word, " + std::to_string(line.fields.size()) +
                               " fields found");
            continue;
        }
        const std::string& word = line.fields[0];
        // The decoded length is compared because size() on the UTF-8 string would count bytes.
        if (!IsHanWord(word, 4) || DecodeUtf8(word).size() != 4) {
            problems.push_back(at + "\"" + word + "\" is not four Han characters");
            continue;
        }
        // A repeated emplace keeps the first line number, so a third copy also points to the
        // first. Malformed lines do not reach this map.
        auto [it, fresh] = firstLine.emplace(word, line.number);
        if (!fresh) {
            problems.push_back(at + word + " is already listed on line " +
                               std::to_string(it->second));
            continue;
        }
        words.push_back(word);
    }
    return problems;
}

}  // namespace contentc
