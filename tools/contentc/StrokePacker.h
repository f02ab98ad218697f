#pragma once
// Packs the stroke order of the characters the idiom table uses, from the stroke data
// package (one JSON file per character: "strokes", the outlines as SVG path data, and
// "medians", one point list per stroke, in a 1024-unit box whose y axis points up
// from a baseline 124 units above the box's foot). Points are turned y-down on the
// way (y' = 900 - y) so the game draws them as they are.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/StrokeTable.h"
#include "tools/contentc/PackedDocuments.h"

namespace contentc {

// One character file; nothing (with `problems` saying why) for a file it cannot read
// (bad JSON, an outline that is no path, a stroke without a median of two points).
std::optional<CharacterStrokes> ParseStrokeData(std::string_view json, Problems& problems);

struct StrokePack {
    std::string bytes;                 // the packed table (StrokeTable::Encode)
    size_t packed = 0;                 // characters in it
    std::vector<std::string> missing;  // characters the package has no file for, UTF-8
};

// Every character of `characters` that has a file in `dataDir` ("<character>.json").
// A file that cannot be read is a problem (the build must not ship half a table).
StrokePack PackStrokes(const std::filesystem::path& dataDir, const std::set<char32_t>& characters,
                       Problems& problems);

// The distinct characters of `words`.
std::set<char32_t> CharactersOf(const std::vector<std::string>& words);

}  // namespace contentc
