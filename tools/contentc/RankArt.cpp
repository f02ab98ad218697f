/*
 * Fills each template once per row of a CSV table and returns the texts keyed by file name.
 * BuildRankArt parses the table into one column-to-value map per row, compares its titles with the
 * ladder, then runs the templates through Fill with the row's values and the shared partials.
 * Errors gather in the caller's list, so one run can report several. BuildRankArt returns files
 * only if that list is empty, so entries left from earlier work also make it return nothing.
 */
#include "tools/contentc/RankArt.h"

#include <sstream>

namespace contentc {

namespace {

// Dropping '\r' lets files with CRLF line ends read like those with LF.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A plain split without quoting, so a comma inside quotes still divides. Empty cells are kept:
// "a,,b" gives three, and an empty line gives one.
std::vector<std::string> Cells(std::string_view line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        // For the last cell comma is npos, and substr cuts the oversized length down to the rest
        // of the line.
        out.emplace_back(TrimView(line.substr(start, comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// Blank lines stay in the result as empty entries, so index + 1 is the line number used in
// messages. A final newline adds no entry, and empty text gives none. The views point into the
// text passed in.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        out.push_back(TrimView(text.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

// Fills `text`; `depth` counts the partials being filled, so one that includes itself
// is reported instead of looping.
std::string Fill(std::string_view text, const RankValues& values, const RankValues& partials,
                 Problems& problems, int depth) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find("{{", pos);
        if (open == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        const size_t close = text.find("}}", open + 2);
        if (close == std::string_view::npos) {
            problems.push_back("a \"{{\" is never closed");
            break;
        }
        const std::string_view tag = TrimView(text.substr(open + 2, close - open - 2));
        // Moves past the tag before it is examined, so each continue below makes progress.
        pos = close + 2;
        if (tag.empty()) {
            problems.push_back("an empty {{}}");
            continue;
        }
        const char kind = tag.front();
        const std::string name(kind == '#' || kind == '>' || kind == '/' ? TrimView(tag.substr(1))
                                                                         : tag);
        // A section jumps over its own end tag, so one that turns up here has no opener.
        if (kind == '/') {
            problems.push_back("{{/" + name + "}} closes no section");
            continue;
        }
        if (kind == '>') {
            auto part = partials.find(name);
            if (part == partials.end()) {
                problems.push_back("no partial template \"" + name + "\"");
                continue;
            }
            // The template itself runs at depth 0, so partials may nest nine levels; a tenth is
            // reported.
            if (depth > 8) {
                problems.push_back("partial \"" + name + "\" nests too deep");
                continue;
            }
            out += Fill(part->second, values, partials, problems, depth + 1);
            continue;
        }
        // An absent column is an error, while an empty cell is a normal value that prints nothing
        // or switches a section off.
        auto value = values.find(name);
        if (value == values.end()) {
            problems.push_back("no column \"" + name + "\" in the rung table");
            continue;
        }
        if (kind != '#') {
            // The value goes out as it stands; tags inside a cell are not expanded.
            out += value->second;
            continue;
        }
        // A section: its body runs to the matching end tag (sections of one name do not
        // nest).
        const std::string end = "{{/" + name + "}}";
        // The end tag is matched literally, so "{{# name }}" opens a section but only "{{/name}}"
        // without spaces closes it. Sections of other names inside the body are left to the
        // recursive call.
        const size_t bodyEnd = text.find(end, pos);
        if (bodyEnd == std::string_view::npos) {
            problems.push_back("section \"" + name + "\" is never closed");
            break;
        }
        // Any text switches the section on, even "0". The depth stays the same because a section
        // is not a partial. Tags in a skipped body are not checked for this row.
        if (!value->second.empty())
            out += Fill(text.substr(pos, bodyEnd - pos), values, partials, problems, depth);
        pos = bodyEnd + end.size();
    }
    return out;
}

}  // namespace

std::string FillTemplate(std::string_view text, const RankValues& values,
                         const RankValues& partials, Problems& problems) {
    return Fill(text, values, partials, problems, 0);
}

std::optional<std::vector<RankValues>> ParseRankTable(std::string_view csv, Problems& problems) {
    const auto lines = Lines(csv);
    if (lines.empty() || lines[0].empty()) {
        problems.push_back("line 1: the header line is missing");
        return std::nullopt;
    }
    const auto header = Cells(lines[0]);
    bool hasRung = false;
    for (const std::string& c : header) hasRung |= c == "rung";
    if (!hasRung) {
        problems.push_back("line 1: no \"rung\" column");
        return std::nullopt;
    }
    std::vector<RankValues> rows;
    // Compared at the end, so problems the caller had already collected do not fail this table.
    const size_t before = problems.size();
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::string lineNo = "line " + std::to_string(i + 1);
        const auto cells = Cells(lines[i]);
        if (cells.size() != header.size()) {
            problems.push_back(lineNo + ": " + std::to_string(cells.size()) +
                               " cells, the header has " + std::to_string(header.size()));
            continue;
        }
        RankValues row;
        for (size_t c = 0; c < header.size(); ++c) row[header[c]] = cells[c];
        // Rungs count up from 0 without gaps and are compared as text, so "03" is refused where
        // "3" is expected. BuildRankArt relies on this when it uses the row index as the rung.
        if (row["rung"] != std::to_string(rows.size()))
            problems.push_back(lineNo + ": rung " + row["rung"] + ", expected " +
                               std::to_string(rows.size()));
        rows.push_back(std::move(row));
    }
    if (problems.size() != before) return std::nullopt;
    return rows;
}

// Skips the header and stops at the first empty line. The first title lands at index 0 and is
// later compared with rung 0.
std::vector<std::string> LadderTitles(std::string_view fameCsv) {
    std::vector<std::string> titles;
    const auto lines = Lines(fameCsv);
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) break;
        const auto cells = Cells(lines[i]);
        if (cells.size() >= 2) titles.push_back(cells[1]);
    }
    return titles;
}

std::optional<std::map<std::string, std::string>> BuildRankArt(
    const std::map<std::string, std::string>& templates, const RankValues& partials,
    std::string_view table, const std::vector<std::string>& titles, Problems& problems) {
    const auto rows = ParseRankTable(table, problems);
    if (!rows) return std::nullopt;
    // Extra rungs are accepted: they get files too, but have no title to be compared with.
    if (rows->size() < titles.size())
        problems.push_back("the rung table has " + std::to_string(rows->size()) +
                           " rungs, the title ladder " + std::to_string(titles.size()));
    for (size_t i = 0; i < titles.size() && i < rows->size(); ++i) {
        auto title = (*rows)[i].find("title");
        // The "title" column is optional; without it only the number of rungs is checked.
        if (title != (*rows)[i].end() && title->second != titles[i])
            problems.push_back("rung " + std::to_string(i) + " is \"" + title->second +
                               "\" in the rung table, \"" + titles[i] + "\" in the ladder");
    }
    if (!problems.empty()) return std::nullopt;
    std::map<std::string, std::string> files;
    for (const RankValues& row : *rows) {
        for (const auto& [name, text] : templates) {
            // A fresh list for each fill lets its messages be prefixed with the template and rung
            // before they join the caller's.
            Problems local;
            std::string svg = FillTemplate(text, row, partials, local);
            for (const std::string& p : local)
                problems.push_back(name + ", rung " + row.at("rung") + ": " + p);
            // A template "badge" at rung 3 becomes "badge_3.svg". ParseRankTable has made the
            // rungs unique, so no entry overwrites another.
            files[name + "_" + row.at("rung") + ".svg"] = std::move(svg);
        }
    }
    if (!problems.empty()) return std::nullopt;
    return files;
}

}  // namespace contentc
