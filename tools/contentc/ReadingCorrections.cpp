/*
 * Reads the hand-kept reading fixes and then writes them into the idiom table. The parser turns
 * source lines into rows and keeps a row only if it passed each check, and the second function
 * looks each row up by word in a table that is already built. Both collect problems and carry on,
 * so one run can name several bad rows. The caller decides whether to stop, since rows that are in
 * order are returned or applied even when others fail.
 */
#include "tools/contentc/ReadingCorrections.h"

#include <unordered_map>

#include "tools/contentc/SourceLines.h"
#include "tools/contentc/Utf8.h"

namespace contentc {
namespace {

// Counted in characters, not in UTF-8 bytes.
constexpr size_t kMaxWordChars = 10;
// Tone vowels as single code points. A plain letter followed by a combining accent is in neither
// list, so such a syllable is refused.
constexpr std::u32string_view kLowerMarked = U"āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜ";
// Holds just A, E and O, because a capital may stand only at the start and no pinyin syllable
// starts with i, u or ü.
constexpr std::u32string_view kUpperMarked = U"ĀÁǍÀĒÉĚÈŌÓǑÒ";

bool IsLower(char32_t c) {
    return (c >= U'a' && c <= U'z') || c == U'ü';
}

bool IsUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}

// Two spaces in a row give an empty piece, which IsToneMarkedSyllable then refuses, so sloppy
// spacing is reported and not repaired.
std::vector<std::string> SplitOnSpace(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t space = text.find(' ', start);
        out.push_back(text.substr(start, space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return out;
}

}  // namespace

bool IsToneMarkedSyllable(std::string_view syllable) {
    const std::u32string cps = DecodeUtf8(syllable);
    // The limit counts code points: "zhuāng" is 6 here although it takes 7 bytes.
    if (cps.empty() || cps.size() > 7) return false;
    int marks = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        const bool lowerMarked = kLowerMarked.find(c) != std::u32string_view::npos;
        const bool upperMarked = kUpperMarked.find(c) != std::u32string_view::npos;
        if (lowerMarked || upperMarked) ++marks;
        if ((IsUpper(c) || upperMarked) && i != 0) return false;
        if (!lowerMarked && !upperMarked && !IsLower(c) && !IsUpper(c)) return false;
    }
    // No mark at all is accepted too, which is how pinyin writes the neutral tone.
    return marks <= 1;
}

Problems ParseReadingCorrections(std::string_view text, std::vector<ReadingCorrection>& rows) {
    Problems problems;
    std::unordered_map<std::string, int> firstLine;
    for (const SourceLine& line : ReadSourceLines(text)) {
        const std::string at = LinePrefix(line);
        if (line.fields.size() != 2) {
            problems.push_back(at + "expected word and reading, " +
                               std::to_string(line.fields.size()) + " fields found");
            continue;
        }
        ReadingCorrection row{line.number, line.fields[0], line.fields[1]};
        // Comparing the count at the end with this one tells whether the current row added a
        // problem.
        const size_t before = problems.size();
        if (!IsHanWord(row.word, kMaxWordChars)) {
            problems.push_back(at + "\"" + row.word + "\" is not an idiom's characters");
        }
        const std::vector<std::string> syllables = SplitOnSpace(row.pron);
        if (syllables.size() != DecodeUtf8(row.word).size()) {
            problems.push_back(at + row.word + ": " + std::to_string(syllables.size()) +
                               " syllables for " + std::to_string(DecodeUtf8(row.word).size()) +
                               " characters");
        }
        for (const std::string& s : syllables) {
            if (!IsToneMarkedSyllable(s)) {
                problems.push_back(at + row.word + ": \"" + s + "\" is not a pinyin syllable");
                break;
            }
        }
        // The word is noted even when its row is refused, so a second row for it is still
        // reported, with the line of the first.
        auto [it, fresh] = firstLine.emplace(row.word, line.number);
        if (!fresh) {
            problems.push_back(at + row.word + " already has a row on line " +
                               std::to_string(it->second));
        }
        if (problems.size() == before) rows.push_back(std::move(row));
    }
    return problems;
}

Problems ApplyReadingCorrections(const std::vector<ReadingCorrection>& rows,
                                 std::vector<IdiomRecord>& table, size_t* applied) {
    std::unordered_map<std::string, IdiomRecord*> byWord;
    // The pointers stay good because the table is not resized in this function. For a word that
    // occurs twice, emplace keeps the first record.
    for (IdiomRecord& r : table) byWord.emplace(r.word, &r);
    Problems problems;
    size_t changed = 0;
    for (const ReadingCorrection& row : rows) {
        const std::string at = "line " + std::to_string(row.line) + ": ";
        auto it = byWord.find(row.word);
        if (it == byWord.end()) {
            problems.push_back(at + row.word + " is not in the idiom table");
        } else if (it->second->pron == row.pron) {
            problems.push_back(at + row.word + " already reads \"" + row.pron +
                               "\"; the row is not needed");
        } else {
            it->second->pron = row.pron;
            ++changed;
        }
    }
    if (applied) *applied = changed;
    return problems;
}

}  // namespace contentc
