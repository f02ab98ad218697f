#pragma once
// The shape shared by the small hand-kept tables of the idiom content: one record
// per line, fields separated by tabs; blank lines and lines starting with "#" are
// left out. Line numbers count every line from 1, so problems point at the file.
#include <string>
#include <string_view>
#include <vector>

namespace contentc {

struct SourceLine {
    int number = 0;
    std::vector<std::string> fields;  // trimmed of spaces and a trailing "\r"
};

std::vector<SourceLine> ReadSourceLines(std::string_view text);

// "line 4: " — the prefix every problem about a line starts with.
std::string LinePrefix(const SourceLine& line);

// True when the text is 1 to `maxChars` Han characters of one UTF-16 unit each.
bool IsHanWord(const std::string& text, size_t maxChars);

}  // namespace contentc
