#pragma once
// The title-rung art: one head, one body and one badge per rung, written from a few
// SVG templates and a table of each rung's colours and insignia, so that the rungs
// stay consistent with each other and the sources stay small.
//
// Template syntax (in the SVG text):
//   {{name}}             the value of column `name` for the rung
//   {{#name}}...{{/name}} kept when the rung's `name` is not empty, dropped otherwise
//   {{>part}}            the text of the partial template `part`, filled the same way
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentc/PackedDocuments.h"

namespace contentc {

using RankValues = std::map<std::string, std::string, std::less<>>;

// Fills `text` for one rung. Unknown names, unclosed sections and missing partials
// are reported in `problems` (the output is then not to be used).
std::string FillTemplate(std::string_view text, const RankValues& values,
                         const RankValues& partials, Problems& problems);

// The rung table: a header row of column names, then one row per rung with the cell
// "rung" counting 0, 1, 2 ... Problems name the line.
std::optional<std::vector<RankValues>> ParseRankTable(std::string_view csv, Problems& problems);

// The titles of the ladder table ("id,fame,levelId"), in row order.
std::vector<std::string> LadderTitles(std::string_view fameCsv);

// Every rung's art: {"character_head_0.svg", text}, ... for each template name in
// `templates` ("character_head" -> its text). The table must cover every title of
// `titles`, in the same order and with the same words.
std::optional<std::map<std::string, std::string>> BuildRankArt(
    const std::map<std::string, std::string>& templates, const RankValues& partials,
    std::string_view table, const std::vector<std::string>& titles, Problems& problems);

}  // namespace contentc
