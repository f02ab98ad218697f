#pragma once
// Corpus word counts from the frequency package: lines of "word<TAB>count[<TAB>...]"
// embedded in a module file (the first line carries the opening template quote,
// the last one the closing quote). Lines of any other shape are ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace contentc {

class WordFrequency {
public:
    static WordFrequency Parse(std::string_view text);

    // Occurrences of the word in the corpus; 0 when it is not listed.
    std::uint64_t Count(const std::string& word) const;
    size_t size() const { return counts_.size(); }

private:
    std::unordered_map<std::string, std::uint64_t> counts_;
};

}  // namespace contentc
