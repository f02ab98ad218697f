/*
 * Turns per-character JSON files into one packed stroke table. CharactersOf reduces words to a set
 * of characters, PackStrokes opens one file for each of them, and ParseStrokeData checks the file
 * and turns its points y-down before the whole map is encoded. A character without a file is
 * listed as missing, while a file that is there but bad is a problem.
 */
#include "tools/contentc/StrokePacker.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Utf8.h"

namespace contentc {

namespace {

// The package's box: y up, 900 at the top edge.
constexpr float kTop = 900;

// The top edge 900 becomes 0 and the foot at -124 becomes 1024.
engine::Vector2 Flip(engine::Vector2 p) {
    return {p.x, kTop - p.y};
}

}  // namespace

std::optional<CharacterStrokes> ParseStrokeData(std::string_view json, Problems& problems) {
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next line
    // tests.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back("not a JSON object");
        return std::nullopt;
    }
    const auto strokes = doc.find("strokes");
    const auto medians = doc.find("medians");
    // Outlines and medians are paired by index below, so the two arrays must have the same length.
    if (strokes == doc.end() || medians == doc.end() || !strokes->is_array() ||
        !medians->is_array() || strokes->size() != medians->size() || strokes->empty()) {
        problems.push_back("needs \"strokes\" and \"medians\", one of each per stroke");
        return std::nullopt;
    }
    CharacterStrokes out;
    for (size_t i = 0; i < strokes->size(); ++i) {
        const auto& data = (*strokes)[i];
        auto outline =
            data.is_string() ? engine::VectorPath::ParseSvg(data.get<std::string>()) : std::nullopt;
        if (!outline || outline->ops.empty()) {
            problems.push_back("stroke " + std::to_string(i + 1) + ": the outline is no path");
            return std::nullopt;
        }
        // Outline and median must both be flipped, or the median would no longer lie inside its
        // stroke.
        for (auto& p : outline->points) p = Flip(p);
        CharacterStroke stroke{std::move(*outline), {}};
        const auto& median = (*medians)[i];
        if (median.is_array())
            for (const auto& point : median) {
                // Leaving the loop early makes the median shorter than its source array, and the
                // size comparison after the loop turns that into a problem.
                if (!point.is_array() || point.size() != 2 || !point[0].is_number() ||
                    !point[1].is_number())
                    break;
                stroke.median.push_back(Flip({point[0].get<float>(), point[1].get<float>()}));
            }
        if (!median.is_array() || stroke.median.size() != median.size() ||
            stroke.median.size() < 2) {
            problems.push_back("stroke " + std::to_string(i + 1) +
                               ": the median needs two points or more");
            return std::nullopt;
        }
        out.strokes.push_back(std::move(stroke));
    }
    return out;
}

StrokePack PackStrokes(const std::filesystem::path& dataDir, const std::set<char32_t>& characters,
                       Problems& problems) {
    StrokePack pack;
    std::map<char32_t, CharacterStrokes> table;
    // Set and map are both ordered by code point, so neither the order of the words nor that of
    // the directory affects the result.
    for (char32_t c : characters) {
        std::string name;
        engine::AppendUtf8(name, c);
        const std::filesystem::path file = dataDir / (name + ".json");
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            pack.missing.push_back(name);
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // A list of its own for each file, so that the path can be put in front of messages that
        // ParseStrokeData writes without knowing it.
        Problems own;
        auto strokes = ParseStrokeData(text.str(), own);
        for (const std::string& p : own) problems.push_back(file.string() + ": " + p);
        if (strokes) table.emplace(c, std::move(*strokes));
    }
    pack.packed = table.size();
    pack.bytes = StrokeTable::Encode(table);
    return pack;
}

std::set<char32_t> CharactersOf(const std::vector<std::string>& words) {
    std::set<char32_t> out;
    for (const std::string& w : words)
        for (char32_t c : engine::DecodeUtf8(w)) out.insert(c);
    return out;
}

}  // namespace contentc
