/*
 * Turns dictionary text into entries by one of two routes. ParseCedictData looks at the start of
 * the text and hands it either to ParseModule as a whole or to ParseCedictLine one line at a time.
 * The routes treat bad input differently: a malformed module row ends the parse with
 * CedictFormatError, while a line that does not fit is skipped.
 */
#include "tools/contentc/CedictEntry.h"

#include <nlohmann/json.hpp>

namespace contentc {
namespace {

// Carriage returns are stripped too, because lines are split at "\n" and a CRLF file leaves one at
// the end of each.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::vector<CedictEntry> ParseModule(std::string_view text) {
    constexpr std::string_view kPrefix = "export default";
    // The caller has already matched the prefix; remove_prefix on a shorter view would be
    // undefined.
    text.remove_prefix(kPrefix.size());
    // The closing semicolon belongs to the module, not to the JSON, and would make the parser
    // throw.
    while (!text.empty() && (text.back() == ';' || text.back() == '\n' || text.back() == '\r' ||
                             text.back() == ' ')) {
        text.remove_suffix(1);
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw CedictFormatError(std::string("dictionary module is not JSON: ") + e.what());
    }
    if (!doc.is_object() || !doc.contains("all") || !doc["all"].is_array()) {
        throw CedictFormatError("dictionary module has no \"all\" array");
    }
    std::vector<CedictEntry> out;
    out.reserve(doc["all"].size());
    size_t row = 0;
    for (const auto& item : doc["all"]) {
        // Counted before the checks, so the row number in an error starts at 1.
        ++row;
        if (!item.is_array() || item.size() < 4 || !item[0].is_string() || !item[1].is_string() ||
            !item[2].is_string()) {
            throw CedictFormatError("dictionary row " + std::to_string(row) +
                                    " is not [traditional, simplified, pinyin, gloss, ...]");
        }
        CedictEntry e;
        e.traditional = item[0].get<std::string>();
        e.simplified = item[1].get<std::string>();
        e.pinyin = item[2].get<std::string>();
        const auto& gloss = item[3];
        // A gloss that is neither a string nor an array leaves the senses empty, and the entry is
        // still kept.
        if (gloss.is_string()) {
            e.senses.push_back(gloss.get<std::string>());
        } else if (gloss.is_array()) {
            for (const auto& s : gloss) {
                if (s.is_string()) e.senses.push_back(s.get<std::string>());
            }
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

std::optional<CedictEntry> ParseCedictLine(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return std::nullopt;
    const size_t open = line.find('[');
    // Each search starts at the previous delimiter, so a "/" before the pinyin is not taken for
    // the start of the senses.
    const size_t close = line.find(']', open == std::string_view::npos ? 0 : open);
    const size_t slash = line.find('/', close == std::string_view::npos ? 0 : close);
    if (open == std::string_view::npos || close == std::string_view::npos ||
        slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view chars = Trim(line.substr(0, open));
    // The first space separates the two forms; further spaces stay inside the simplified one.
    const size_t space = chars.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    CedictEntry e;
    e.traditional = std::string(Trim(chars.substr(0, space)));
    e.simplified = std::string(Trim(chars.substr(space + 1)));
    e.pinyin = std::string(Trim(line.substr(open + 1, close - open - 1)));
    if (e.traditional.empty() || e.simplified.empty() || e.pinyin.empty()) return std::nullopt;
    std::string_view rest = line.substr(slash + 1);
    // "/a/b/" yields "a" and "b". The empty piece between doubled slashes is dropped, and a last
    // sense without its closing slash is still taken.
    while (!rest.empty()) {
        const size_t next = rest.find('/');
        const std::string_view sense = Trim(rest.substr(0, next));
        if (!sense.empty()) e.senses.emplace_back(sense);
        if (next == std::string_view::npos) break;
        rest.remove_prefix(next + 1);
    }
    if (e.senses.empty()) return std::nullopt;
    return e;
}

std::vector<CedictEntry> ParseCedictData(std::string_view text) {
    size_t start = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;  // byte-order mark
    const std::string_view body = text.substr(start);
    if (body.substr(0, 14) == "export default") return ParseModule(body);
    std::vector<CedictEntry> out;
    size_t pos = 0;
    // The bound includes body.size(): text ending in a newline gives one last empty line, which
    // ParseCedictLine rejects.
    while (pos <= body.size()) {
        const size_t nl = body.find('\n', pos);
        const std::string_view line =
            body.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (auto e = ParseCedictLine(line)) out.push_back(std::move(*e));
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return out;
}

}  // namespace contentc
