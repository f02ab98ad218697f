/*
 * Cuts design-table text into lines and cells and converts cells to typed values. The row parser
 * in the header takes lines from RecordLines, splits each with SplitCells and picks a converter by
 * field type. Lines and cells are views into the caller's text, so that text must outlive them.
 */
#include "puzzle/TemplateService.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(ws);
    // Both ends are inclusive, hence the + 1: in "  35 " b is 2 and e is 3, which gives two
    // characters.
    return s.substr(b, e - b + 1);
}
}  // namespace

TemplateService& TemplateService::Instance() {
    static TemplateService instance;
    return instance;
}

std::string TemplateService::TableName(std::string_view fullName) {
    std::string name(fullName);
    // Each search starts again from the front until no "Object" is left, so the word goes from
    // namespace parts as well as from the end.
    for (size_t pos; (pos = name.find("Object")) != std::string::npos;) name.erase(pos, 6);
    name = std::string(Trim(name));
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name = name.substr(dot + 1);
    return name;
}

bool TemplateService::ParseIntCell(std::string_view cell, int& out) {
    // Only a cell with no characters at all means -1. A cell of blanks passes this test, trims to
    // nothing and fails below.
    if (cell.empty()) {
        out = -1;
        return true;
    }
    std::string_view t = Trim(cell);
    // from_chars accepts a leading minus but not a plus, so the plus is dropped first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    int value = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars stops quietly at the first character it can't use, so "12a" is caught only by
    // comparing p with the end. An out-of-range number sets ec. In both cases out is left
    // untouched.
    if (ec != std::errc() || p != t.data() + t.size()) return false;
    out = value;
    return true;
}

bool TemplateService::ParseFloatCell(std::string_view cell, float& out) {
    if (cell.empty()) {
        out = -1;
        return true;
    }
    const bool percent = cell.find('%') != std::string_view::npos;
    std::string text(cell);
    // Blanking the sign lets Trim remove it at either end: "35%" becomes "35 ", then "35", then
    // 0.35. Inside a number the blank stays and fails the conversion, as in "3%5".
    if (percent)
        for (char& c : text)
            if (c == '%') c = ' ';
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    float value = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || p != t.data() + t.size()) return false;
    // "nan" and "inf" convert, but no table value means either.
    if (!std::isfinite(value)) return false;
    out = percent ? value / 100.0f : value;
    return true;
}

std::vector<int> TemplateService::ParseIntArrayCell(std::string_view cell) {
    std::vector<int> out;
    size_t start = 0;
    for (;;) {
        const size_t end = cell.find('#', start);
        const std::string_view piece = cell.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        int value = 0;
        // The empty test comes first because ParseIntCell would turn an empty piece into -1.
        // "4##x" gives [4, 0, 0].
        if (piece.empty() || !ParseIntCell(piece, value)) value = 0;
        out.push_back(value);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

std::vector<std::string_view> TemplateService::RecordLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t pos = text.find('\n');
    if (pos == std::string_view::npos) return lines;  // a header and nothing else
    ++pos;
    while (pos < text.size()) {
        const size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // Files saved with CRLF endings read like LF ones.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // This ends the table, it doesn't skip the line: records after a blank line are not read.
        if (line.empty() || Trim(line).size() < 2) break;
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return lines;
}

// A line with n commas gives n + 1 cells, so "3,,5," yields "3", "", "5" and "". Empty cells must
// be kept, since fields find their cell by column number.
std::vector<std::string_view> TemplateService::SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find(',', start);
        if (end == std::string_view::npos) {
            cells.push_back(line.substr(start));
            break;
        }
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return cells;
}
