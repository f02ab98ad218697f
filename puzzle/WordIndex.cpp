#include "puzzle/WordIndex.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>

#include "engine/core/Log.h"
#include "config/GameplayConstants.h"

namespace {

// The UTF-8 text as 16-bit characters into `out` (room for kSlots + 1); false when the
// text is longer than that or not plain 1- to 3-byte sequences (the slow path decides).
bool DecodeShort(std::string_view text, char16_t* out, size_t capacity, size_t& length) {
    length = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        if (length == capacity) return false;
        const unsigned b = *p;
        if (b < 0x80) {
            out[length++] = static_cast<char16_t>(b);
            p += 1;
        } else if ((b & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 &&
                   (p[2] & 0xC0) == 0x80) {
            const unsigned c = (b & 0x0F) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
            if (c < 0x800 || (c >= 0xD800 && c < 0xE000)) return false;
            out[length++] = static_cast<char16_t>(c);
            p += 3;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

TempIdioms WordIndex::ParseTable(std::string_view tableText) {
    return IdiomTable::Parse(tableText).ToRecords();
}

bool WordIndex::Build(std::string_view tableText) {
    Clear();
    try {
        idioms = IdiomTable::Parse(tableText);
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
    idioms = IdiomTable::FromRecords(table);
    Index();
}

void WordIndex::Clear() {
    wordsList.clear();
    for (auto& slot : wordsByIndex) slot.reset();
    idioms = {};
}

void WordIndex::Index() {
    // wordsList is filled completely first so the slot lists can point into it.
    const size_t n = idioms.idioms.size();
    wordsList.resize(n);
    // The passes below read the words' characters position by position: one flat
    // column per position (column p holds character p of every word) keeps them
    // contiguous. A word that is not indexed has length 0 here.
    // Left uninitialised: a column entry is read only where its word was written.
    const auto columns = std::make_unique_for_overwrite<char16_t[]>(n * kSlots);
    std::vector<uint8_t> lengths(n);
    std::array<size_t, kSlots> used{};
    for (size_t i = 0; i < n; ++i) {
        Word& w = wordsList[i];
        w.id = static_cast<int>(i);
        const std::string_view text = idioms.idioms[i].word;
        w.word.assign(text);
        char16_t units[kSlots + 1];
        size_t length = 0;
        if (DecodeShort(text, units, std::size(units), length))
            w.units.assign(units, length);
        else
            w.units = ToUtf16(text);
        if (w.units.size() > static_cast<size_t>(kSlots)) {
            engine::Log::Error("Idiom " + std::to_string(w.id) + " \"" + w.word +
                               "\" is longer than 10 characters and is not indexed");
            continue;
        }
        lengths[i] = static_cast<uint8_t>(w.units.size());
        for (size_t p = 0; p < w.units.size(); ++p) {
            columns[p * n + i] = w.units[p];
            ++used[p];
        }
    }
    // A counting sort per position: one pass counts each character and marks it in a
    // bitmap, a walk over the bitmap's set bits (in character order) turns the counts
    // into offsets, one pass places each word there, keeping table order within one.
    std::vector<uint32_t> slotOf(size_t{1} << 16);  // count, then next place; 0 between
    std::array<uint64_t, (size_t{1} << 16) / 64> seen{};
    for (size_t p = 0; p < static_cast<size_t>(kSlots); ++p) {
        if (used[p] == 0) continue;
        const char16_t* column = columns.get() + p * n;
        size_t distinct = 0;
        for (size_t i = 0; i < n; ++i)
            if (lengths[i] > p) {
                const char16_t c = column[i];
                if (slotOf[c]++ == 0) {
                    seen[c >> 6] |= uint64_t{1} << (c & 63);
                    ++distinct;
                }
            }
        WordSlot& slot = wordsByIndex[p].emplace();
        slot.words_.resize(used[p]);
        slot.entries_.reserve(distinct);
        uint32_t offset = 0;
        for (size_t block = 0; block < seen.size(); ++block) {
            for (uint64_t bits = seen[block]; bits; bits &= bits - 1) {
                const auto c = static_cast<char16_t>(block * 64 + std::countr_zero(bits));
                const uint32_t count = slotOf[c];
                slot.entries_.push_back({c, WordSlot::List(slot.words_.data() + offset, count)});
                slotOf[c] = offset;
                offset += count;
            }
            seen[block] = 0;
        }
        Word** placed = slot.words_.data();
        for (size_t i = 0; i < n; ++i)
            if (lengths[i] > p) placed[slotOf[column[i]]++] = &wordsList[i];
        for (const WordSlot::Entry& e : slot.entries_) slotOf[e.first] = 0;
    }
}

const WordSlot::Entry* WordSlot::find(char16_t c) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), c,
                               [](const Entry& e, char16_t key) { return e.first < key; });
    if (it == entries_.end() || it->first != c) return end();
    return &*it;
}

Word* WordIndex::RandomWord(int wordscount, engine::RandomGenerator& random) {
    if (wordsList.empty()) return nullptr;
    int upper = static_cast<int>(wordsList.size());
    // A table shorter than the common prefix (test tables) draws from all of it.
    if (wordscount <= 7) upper = std::min(upper, GameplayConstants::CommonUse);
    return &wordsList[static_cast<size_t>(random.Range(0, upper))];
}

Word* WordIndex::GetPossibleWord(const PossibleWord& p, engine::RandomGenerator& random) {
    if (p.startCharIndex < 0 || p.startCharIndex >= kSlots) return nullptr;
    const auto& slot = wordsByIndex[static_cast<size_t>(p.startCharIndex)];
    if (!slot) return nullptr;
    auto it = slot->find(p.c);
    if (it == slot->end() || it->second.empty()) return nullptr;
    return it->second[static_cast<size_t>(random.Range(0, static_cast<int>(it->second.size())))];
}
