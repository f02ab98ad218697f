#pragma once
// Dictionary entries, read either from the data package's module file
// ("export default {"all":[[trad, simp, pinyin, gloss, variants, classifiers],...]}")
// or from the dictionary's own line format ("傳統 传统 [chuan2 tong3] /tradition/").
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace contentc {

struct CedictEntry {
    std::string traditional;
    std::string simplified;
    std::string pinyin;               // numbered, space-separated, as in the dictionary
    std::vector<std::string> senses;  // one per "/"-separated sense, in order
};

class CedictFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of the dictionary's text format. Nothing for comments, blank lines
// and lines that do not have the shape above.
std::optional<CedictEntry> ParseCedictLine(std::string_view line);

// The whole dictionary: the package's module form when the text starts with
// "export default", the line format otherwise. Throws CedictFormatError when the
// module form is not the expected JSON shape.
std::vector<CedictEntry> ParseCedictData(std::string_view text);

}  // namespace contentc
