/*
 * Reads the idiom JSON into records, groups the words by the character they hold at each position,
 * and draws random words from the result. Build clears the old state, takes the records and runs
 * Index; the drawing methods then only read. The slot lists point into wordsList, so that vector
 * must not grow or shrink after Index. Parse failures travel as JsonError, which the text form of
 * Build catches and logs.
 */
#include "puzzle/WordIndex.h"

#include <simdjson.h>

#include <algorithm>

#include "config/GameplayConstants.h"
#include "engine/core/Log.h"

namespace {

using simdjson::dom::element_type;

void Check(simdjson::error_code err, const char* what) {
    if (err) throw engine::JsonError(std::string(what) + ": " + simdjson::error_message(err));
}

// A string field of an entry; null keeps the default, any other type is an error.
void ReadString(simdjson::dom::element value, std::string& out, const char* key) {
    if (value.is_null()) return;
    std::string_view text;
    if (value.get_string().get(text))
        throw engine::JsonError(std::string("field \"") + key + "\" is not a string");
    // The copy is needed because the view points into the parser's buffers, which are gone once
    // ParseTable returns.
    out.assign(text);
}

// Unknown keys are ignored and absent ones keep the record's defaults. If a key is repeated, its
// last string wins.
TempIdiom ReadEntry(simdjson::dom::element value) {
    simdjson::dom::object entry;
    Check(value.get_object().get(entry), "idiom entry is not an object");
    TempIdiom idiom;
    for (auto field : entry) {
        const std::string_view key = field.key;
        if (key == "word") {
            ReadString(field.value, idiom.word, "word");
        } else if (key == "pron") {
            ReadString(field.value, idiom.pron, "pron");
        } else if (key == "source") {
            ReadString(field.value, idiom.source, "source");
        } else if (key == "expl") {
            ReadString(field.value, idiom.expl, "expl");
        } else if (key == "gloss") {
            ReadString(field.value, idiom.gloss, "gloss");
        }
    }
    return idiom;
}

}  // namespace

TempIdioms WordIndex::ParseTable(std::string_view tableText) {
    // The DOM parser picks the fastest kernel of the running CPU at run time. It is
    // local: the table is read once, and its buffers (a few times the text) go with it.
    simdjson::dom::parser parser;
    simdjson::dom::element doc;
    Check(parser.parse(tableText.data(), tableText.size()).get(doc), "not JSON");
    simdjson::dom::object root;
    Check(doc.get_object().get(root), "the idiom table is not a JSON object");
    TempIdioms table;
    simdjson::dom::element entries;
    if (root["idioms"].get(entries) || entries.is_null()) return table;  // missing: empty
    simdjson::dom::array list;
    Check(entries.get_array().get(list), "\"idioms\" is not an array");
    table.idioms.reserve(list.size());
    for (simdjson::dom::element e : list) table.idioms.push_back(ReadEntry(e));
    return table;
}

bool WordIndex::Build(std::string_view tableText) {
    // Clearing before parsing means a failed build leaves an empty index, not the previous one.
    Clear();
    try {
        idioms = ParseTable(tableText);
    } catch (const engine::JsonError& e) {
        engine::Log::Error(std::string("Idiom table is not readable: ") + e.what());
        idioms = {};
        return false;
    }
    Index();
    return true;
}

void WordIndex::Build(TempIdioms table) {
    Clear();
    idioms = std::move(table);
    Index();
}

// Every Word pointer handed out earlier, by RandomWord or GetPossibleWord for instance, dangles
// after this call.
void WordIndex::Clear() {
    wordsList.clear();
    for (auto& slot : wordsByIndex) slot.reset();
    idioms = {};
}

void WordIndex::Index() {
    // wordsList is filled completely first so the slot lists can point into it.
    wordsList.resize(idioms.idioms.size());
    // used[p] counts the indexed words that reach position p, which is exactly the length of that
    // slot's words_.
    std::array<size_t, kSlots> used{};
    for (size_t i = 0; i < idioms.idioms.size(); ++i) {
        Word& w = wordsList[i];
        w.id = static_cast<int>(i);
        w.word = idioms.idioms[i].word;
        w.units = ToUtf16(w.word);
        if (w.units.size() > static_cast<size_t>(kSlots)) {
            engine::Log::Error("Idiom " + std::to_string(w.id) + " \"" + w.word +
                               "\" is longer than 10 characters and is not indexed");
            // The word still occupies its place in wordsList, because ids must equal positions
            // there.
            continue;
        }
        for (size_t p = 0; p < w.units.size(); ++p) ++used[p];
    }
    // A counting sort per position: one pass counts each character, one places each
    // word after the words of smaller characters, keeping table order within one.
    std::vector<uint32_t> counts(size_t{1} << 16);  // zero between positions
    // next[c] is the place in words_ for the next word with character c. With 65536 elements, any
    // 16-bit unit can be used as an index directly.
    std::vector<uint32_t> next(size_t{1} << 16);
    std::vector<char16_t> seen;
    auto indexed = [](const Word& w, size_t p) {
        // The upper length test must match the one in the loop above. If overlong words were
        // counted here, they would be written past the end of words_, which is sized from used.
        return w.units.size() > p && w.units.size() <= static_cast<size_t>(kSlots);
    };
    for (size_t p = 0; p < static_cast<size_t>(kSlots); ++p) {
        if (used[p] == 0) continue;
        seen.clear();
        // The old count is zero only when a character first turns up, so seen receives it once.
        for (const Word& w : wordsList)
            if (indexed(w, p) && counts[w.units[p]]++ == 0) seen.push_back(w.units[p]);
        // The entries are built in this order, and the binary search in WordSlot::find depends on
        // it.
        std::sort(seen.begin(), seen.end());
        WordSlot& slot = wordsByIndex[p].emplace();
        // Sized once before any list is made, since the lists keep raw pointers into this storage.
        slot.words_.resize(used[p]);
        slot.entries_.reserve(seen.size());
        uint32_t offset = 0;
        // Hands each character its own stretch of words_. If three words hold B, A, B here, A gets
        // offset 0 with length 1 and B gets offset 1 with length 2. Resetting only the counts that
        // were used readies the array for the next position.
        for (char16_t c : seen) {
            next[c] = offset;
            slot.entries_.push_back({c, WordSlot::List(slot.words_.data() + offset, counts[c])});
            offset += counts[c];
            counts[c] = 0;
        }
        // Fills the stretches in table order. In the B, A, B case words 0, 1 and 2 land at places
        // 1, 0 and 2.
        for (Word& w : wordsList)
            if (indexed(w, p)) slot.words_[next[w.units[p]]++] = &w;
    }
}

const WordSlot::Entry* WordSlot::find(char16_t c) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), c,
                               [](const Entry& e, char16_t key) { return e.first < key; });
    // lower_bound may stop at a larger character when c is absent, so equality has to be checked.
    if (it == entries_.end() || it->first != c) return end();
    return &*it;
}

Word* WordIndex::RandomWord(int wordscount, engine::RandomGenerator& random) {
    if (wordsList.empty()) return nullptr;
    int upper = static_cast<int>(wordsList.size());
    // A table shorter than the common prefix (test tables) draws from all of it.
    if (wordscount <= 7) upper = std::min(upper, GameplayConstants::CommonUse);
    // Relies on Range leaving out its upper bound; otherwise the index could equal the list size.
    return &wordsList[static_cast<size_t>(random.Range(0, upper))];
}

Word* WordIndex::GetPossibleWord(const PossibleWord& p, engine::RandomGenerator& random) {
    // The bounds test must come before the array access. An empty slot then means that no indexed
    // word is long enough to reach this position.
    if (p.startCharIndex < 0 || p.startCharIndex >= kSlots) return nullptr;
    const auto& slot = wordsByIndex[static_cast<size_t>(p.startCharIndex)];
    if (!slot) return nullptr;
    auto it = slot->find(p.c);
    if (it == slot->end() || it->second.empty()) return nullptr;
    return it->second[static_cast<size_t>(random.Range(0, static_cast<int>(it->second.size())))];
}
