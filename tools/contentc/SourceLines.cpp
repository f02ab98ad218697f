/*
 * Splits a text into numbered records of trimmed fields and offers the helpers that parsers use to
 * check and report them. Each line is trimmed, skipped if blank or a comment, and cut at its tabs.
 */
#include "tools/contentc/SourceLines.h"

#include <algorithm>

#include "tools/contentc/Utf8.h"

namespace contentc {
namespace {

// Tabs are left alone: with "\tx" the empty first field must survive, or the later fields would
// move one place to the left.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.back() == '\r' || s.back() == ' ')) {
        if (s.front() == ' ') {
            s.remove_prefix(1);
        } else {
            s.remove_suffix(1);
        }
    }
    return s;
}

}  // namespace

std::vector<SourceLine> ReadSourceLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order mark
    std::vector<SourceLine> out;
    int number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view raw = Trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        // Counted before the skip below, so comment and blank lines keep the numbers in step with
        // an editor.
        ++number;
        if (raw.empty() || raw.front() == '#') continue;
        SourceLine line;
        line.number = number;
        size_t start = 0;
        while (true) {
            const size_t tab = raw.find('\t', start);
            // Without a further tab the count runs past the end and substr cuts it to the rest of
            // the line. "a\t\tb" gives three fields, the middle one empty.
            line.fields.emplace_back(Trim(raw.substr(start, tab - start)));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        out.push_back(std::move(line));
    }
    return out;
}

std::string LinePrefix(const SourceLine& line) {
    return "line " + std::to_string(line.number) + ": ";
}

bool IsHanWord(const std::string& text, size_t maxChars) {
    const std::u32string cps = DecodeUtf8(text);
    return !cps.empty() && cps.size() <= maxChars && std::all_of(cps.begin(), cps.end(), IsBmpHan);
}

}  // namespace contentc
