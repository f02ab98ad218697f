/*
 * Turns dictionary entries into a ranked idiom list and writes that list as JSON text.
 * BuildIdiomTable first picks one candidate per word, filtering on length, pinyin and gloss, and
 * remembers each word's slot so a later marked entry can take it over. It then splits the
 * candidates into genuine idioms and other phrases, sorts each group by corpus counts and copies
 * genuine idioms first. The statistics are filled along the way, before the minimum-size check can
 * throw. IdiomTableToJson is a separate last step over the finished records.
 */
#include "tools/contentc/IdiomTable.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "puzzle/TempIdiom.h"
#include "tools/contentc/GlossCleaner.h"
#include "tools/contentc/Pinyin.h"
#include "tools/contentc/Utf8.h"

namespace contentc {
namespace {

// Counts code points, not bytes: four such characters take twelve bytes in UTF-8, so word.size()
// would be the wrong test.
bool IsFourBmpHan(const std::string& word) {
    const std::u32string cps = DecodeUtf8(word);
    return cps.size() == 4 && std::all_of(cps.begin(), cps.end(), IsBmpHan);
}

// Looks for an ASCII capital at the start of a syllable, so it must be given the dictionary's own
// pinyin, not the lowered copy.
bool HasProperNounSyllable(const std::string& pinyin) {
    for (std::string_view s : SplitSyllables(pinyin)) {
        if (!s.empty() && s.front() >= 'A' && s.front() <= 'Z') return true;
    }
    return false;
}

struct Candidate {
    IdiomRecord record;
    size_t order = 0;  // dictionary position of the entry that speaks for the word
    std::uint64_t book = 0;
    std::uint64_t film = 0;
    bool properNoun = false;
};

}  // namespace

std::vector<IdiomRecord> BuildIdiomTable(const std::vector<CedictEntry>& entries,
                                         const WordFrequency& book, const WordFrequency& film,
                                         size_t minPrefix, const std::vector<std::string>& admitted,
                                         IdiomTableStats* stats) {
    IdiomTableStats local;
    IdiomTableStats& st = stats ? *stats : local;
    st = {};

    std::vector<Candidate> candidates;
    std::unordered_map<std::string, size_t> byWord;
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CedictEntry& e = entries[i];
        if (!IsFourBmpHan(e.simplified)) continue;
        const bool marked = IsMarkedIdiom(e.senses);
        if (seen.insert(e.simplified).second) ++st.fourCharacterWords;
        auto it = byWord.find(e.simplified);
        // A later entry replaces the earlier one only when it is the first marked one.
        if (it != byWord.end() && (candidates[it->second].record.markedIdiom || !marked)) continue;

        // This and the later checks run before the stored candidate is touched. A marked entry
        // that fails one of them therefore leaves an earlier unmarked entry speaking for the word.
        // The drop counters count entries, not distinct words.
        if (SplitSyllables(e.pinyin).size() != 4) {
            ++st.droppedPinyin;
            continue;
        }
        // Lowers a copy, for example "Ye4 gong1" to "ye4 gong1", because the capitals in e.pinyin
        // are still needed for the proper-noun test below.
        std::string lowered = e.pinyin;
        for (char& ch : lowered)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        auto pron = ToneMarkPinyin(lowered);
        if (!pron) {
            ++st.droppedPinyin;
            continue;
        }
        std::string expl = ShortenGloss(CleanGloss(e.senses), TempIdiom::kMaxGlossChars);
        if (expl.empty()) {
            ++st.droppedEmptyGloss;
            continue;
        }
        Candidate c;
        c.record.pron = std::move(*pron);
        c.record.word = e.simplified;
        c.record.source = ExtractSource(e.senses);
        c.record.expl = std::move(expl);
        c.record.markedIdiom = marked;
        // Cells show the idiom character by character, so only a form of the same
        // length can stand in for it.
        if (IsFourBmpHan(e.traditional)) c.record.traditional = e.traditional;
        c.order = i;
        c.book = book.Count(e.simplified);
        c.film = film.Count(e.simplified);
        c.properNoun = HasProperNounSyllable(e.pinyin);
        if (it == byWord.end()) {
            // Stores an index rather than a pointer, since push_back can move the candidates while
            // the loop runs. A replacement reuses the same slot but carries the marked entry's own
            // dictionary position.
            byWord.emplace(e.simplified, candidates.size());
            candidates.push_back(std::move(c));
        } else {
            candidates[it->second] = std::move(c);
        }
    }

    std::unordered_set<std::string> admittedSet(admitted.begin(), admitted.end());
    for (const std::string& w : admitted) {
        auto it = byWord.find(w);
        if (it == byWord.end() || candidates[it->second].record.markedIdiom) {
            st.admittedUnknown.push_back(w);
        }
    }
    // Pointers are fine from here on because the candidate vector no longer grows. A candidate
    // that is neither genuine nor a frequent non-name phrase lands in neither list and so leaves
    // the table.
    std::vector<Candidate*> idioms;
    std::vector<Candidate*> phrases;
    for (Candidate& c : candidates) {
        c.record.genuine = c.record.markedIdiom || admittedSet.count(c.record.word) > 0;
        if (c.record.genuine) {
            if (!c.record.markedIdiom) ++st.admitted;
            if (c.properNoun) ++st.loweredReadings;
            idioms.push_back(&c);
        } else if (!c.properNoun && (c.book > 0 || c.film > 0)) {
            phrases.push_back(&c);
        }
    }
    // Dictionary positions are unique, so no two candidates compare equal and the unstable
    // std::sort still gives one fixed order. With book counts 9, 9, 4 and film counts 2, 5, 80,
    // the second comes first, then the first, then the third.
    const auto byFrequency = [](const Candidate* a, const Candidate* b) {
        if (a->book != b->book) return a->book > b->book;
        if (a->film != b->film) return a->film > b->film;
        return a->order < b->order;
    };
    std::sort(idioms.begin(), idioms.end(), byFrequency);
    std::sort(phrases.begin(), phrases.end(), byFrequency);

    std::vector<IdiomRecord> table;
    table.reserve(idioms.size() + phrases.size());
    for (const Candidate* c : idioms) table.push_back(c->record);
    for (const Candidate* c : phrases) table.push_back(c->record);
    st.markedIdioms = idioms.size() - st.admitted;
    st.setPhrases = phrases.size();
    st.withSource = static_cast<size_t>(std::count_if(
        table.begin(), table.end(), [](const IdiomRecord& r) { return !r.source.empty(); }));
    if (idioms.size() < minPrefix) {
        throw IdiomTableError("only " + std::to_string(idioms.size()) +
                              " genuine idioms qualify (marked or admitted); the common prefix "
                              "needs at least " +
                              std::to_string(minPrefix));
    }
    return table;
}

std::string IdiomTableToJson(const std::vector<IdiomRecord>& table) {
    std::string out = "{\"idioms\":[\n";
    for (size_t i = 0; i < table.size(); ++i) {
        // ordered_json keeps the keys in the order they are assigned; the plain json type would
        // sort them by name. Each record is dumped separately and the outer array is written by
        // hand, which gives one entry per line.
        nlohmann::ordered_json j;
        j["pron"] = table[i].pron;
        j["word"] = table[i].word;
        j["source"] = table[i].source;
        j["expl"] = table[i].expl;
        if (!table[i].gloss.empty()) j["gloss"] = table[i].gloss;
        if (!table[i].traditional.empty()) j["trad"] = table[i].traditional;
        out += j.dump();
        out += i + 1 < table.size() ? ",\n" : "\n";
    }
    out += "]}\n";
    return out;
}

}  // namespace contentc
