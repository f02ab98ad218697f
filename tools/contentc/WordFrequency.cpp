/*
 * Builds a word-to-count map from lines of text and answers lookups from it. A line without a tab,
 * a word or a digit after the tab is passed over in silence, which also disposes of the module
 * code around the data.
 */
#include "tools/contentc/WordFrequency.h"

namespace contentc {

WordFrequency WordFrequency::Parse(std::string_view text) {
    WordFrequency f;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t quote = line.rfind('`');
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        size_t wordStart = 0;
        // On the first data line the word starts after the opening quote. A quote behind the tab
        // is no part of the word and is ignored.
        if (quote != std::string_view::npos && quote < tab) wordStart = quote + 1;
        const std::string_view word = line.substr(wordStart, tab - wordStart);
        std::uint64_t count = 0;
        size_t digits = 0;
        // Stops at the first character that is no digit, so further columns or a closing quote do
        // no harm.
        for (size_t i = tab + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
            count = count * 10 + static_cast<std::uint64_t>(line[i] - '0');
            ++digits;
        }
        if (word.empty() || digits == 0) continue;
        auto [it, inserted] = f.counts_.emplace(std::string(word), count);
        // A word listed twice keeps its larger count; the two are not added.
        if (!inserted && count > it->second) it->second = count;
    }
    return f;
}

std::uint64_t WordFrequency::Count(const std::string& word) const {
    auto it = counts_.find(word);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace contentc
