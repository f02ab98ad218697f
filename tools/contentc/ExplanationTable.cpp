/*
 * Brings the team's explanations into the idiom table in two steps. ParseExplanations checks the
 * text and keeps the rows without problems; ApplyExplanations then finds each row's table entry by
 * word and overwrites its explanation. Both collect problems and go on instead of stopping at the
 * first. The second step relies on the first for words that occur once.
 */
#include "tools/contentc/ExplanationTable.h"

#include <algorithm>
#include <unordered_map>

#include "puzzle/TempIdiom.h"
#include "tools/contentc/SourceLines.h"
#include "tools/contentc/Utf8.h"

namespace contentc {
namespace {

constexpr size_t kMaxWordChars = 10;

// Limits are in characters, and a Han character takes three or four bytes in UTF-8, so size()
// would reject texts that fit.
size_t CountChars(const std::string& text) {
    return DecodeUtf8(text).size();
}

bool HasHan(const std::string& text) {
    const std::u32string cps = DecodeUtf8(text);
    return std::any_of(cps.begin(), cps.end(), IsHan);
}

// A source names a work: a title in 《》 with something inside.
bool NamesWork(const std::string& source) {
    const size_t open = source.find("《");
    if (open == std::string::npos) return false;
    // The search for the closing mark starts behind the opening one, so "《》" gives close == inside
    // and does not count as a title.
    const size_t inside = open + std::string("《").size();
    const size_t close = source.find("》", inside);
    return close != std::string::npos && close > inside;
}

}  // namespace

Problems ParseExplanations(std::string_view text, std::vector<ExplanationRow>& rows) {
    Problems problems;
    std::unordered_map<std::string, int> firstLine;
    for (const SourceLine& line : ReadSourceLines(text)) {
        const std::string at = LinePrefix(line);
        const auto& f = line.fields;
        if (f.size() < 2 || f.size() > 3) {
            problems.push_back(at + "expected word, explanation and an optional source, " +
                               std::to_string(f.size()) + " fields found");
            continue;
        }
        ExplanationRow row{line.number, f[0], f[1], f.size() == 3 ? f[2] : std::string()};
        // Remembers the problem count so that the checks below can all run and the end of the loop
        // can tell whether this line added any.
        const size_t before = problems.size();
        if (!IsHanWord(row.word, kMaxWordChars)) {
            problems.push_back(at + "\"" + row.word + "\" is not an idiom's characters");
        }
        if (row.expl.empty()) {
            problems.push_back(at + row.word + " has an empty explanation");
        } else if (!HasHan(row.expl)) {
            problems.push_back(at + row.word + ": the explanation is not in Chinese");
        } else if (CountChars(row.expl) > TempIdiom::kMaxExplChars) {
            problems.push_back(at + row.word + ": the explanation has " +
                               std::to_string(CountChars(row.expl)) + " characters, at most " +
                               std::to_string(TempIdiom::kMaxExplChars) + " fit the window");
        }
        if (!row.source.empty()) {
            if (!NamesWork(row.source)) {
                problems.push_back(at + row.word + ": the source \"" + row.source +
                                   "\" names no work (《...》)");
            } else if (CountChars(row.source) > TempIdiom::kMaxSourceChars) {
                problems.push_back(at + row.word + ": the source has more than " +
                                   std::to_string(TempIdiom::kMaxSourceChars) + " characters");
            }
        }
        // The word is recorded even if its row failed a check above, so a later row for it is
        // still reported as a duplicate.
        auto [it, fresh] = firstLine.emplace(row.word, line.number);
        if (!fresh) {
            problems.push_back(at + row.word + " already has a row on line " +
                               std::to_string(it->second));
        }
        if (problems.size() == before) rows.push_back(std::move(row));
    }
    return problems;
}

Problems ApplyExplanations(const std::vector<ExplanationRow>& rows,
                           std::vector<IdiomRecord>& table) {
    std::unordered_map<std::string, IdiomRecord*> byWord;
    // The map points into the table, which therefore must not grow or be reordered while it is in
    // use. If a word occurs twice in the table, the first entry gets the explanation.
    for (IdiomRecord& r : table) byWord.emplace(r.word, &r);
    Problems problems;
    for (const ExplanationRow& row : rows) {
        auto it = byWord.find(row.word);
        if (it == byWord.end()) {
            problems.push_back("line " + std::to_string(row.line) + ": " + row.word +
                               " is not in the idiom table");
            continue;
        }
        IdiomRecord& r = *it->second;
        // Must come before expl is overwritten, or the English text is lost. Applying a second row
        // to the same entry would put the Chinese text into gloss.
        r.gloss = r.expl;
        r.expl = row.expl;
        r.source = row.source;
        r.explained = true;
    }
    return problems;
}

}  // namespace contentc
