#pragma once
// The word index built once from the idiom table: every idiom as a Word in table
// order, and for each character position 0..9 a map from a character to the words
// holding it there. Engine-free: tools build it from the table text or records and
// hand it to a Board; the in-game Generator component is one.
//
// Not copyable or movable once built: the slot lists point into wordsList. A Board
// writes Word::chars of the words it places, so one index serves one thread.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Random.h"
#include "puzzle/IdiomTable.h"
#include "puzzle/TempIdiom.h"
#include "puzzle/Word.h"

// The map of one character position: character -> the words having it there, in
// table order. Built once by WordIndex; entries are sorted by character and every
// list is a view into the slot's own storage.
class WordSlot {
public:
    using List = std::span<Word* const>;
    struct Entry {
        char16_t first;  // the character
        List second;     // its words
    };

    // The entry for c, or end() when no word has c at this position.
    const Entry* find(char16_t c) const;
    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + entries_.size(); }
    size_t size() const { return entries_.size(); }
    size_t count(char16_t c) const { return find(c) != end(); }

private:
    friend class WordIndex;
    std::vector<Word*> words_;  // every list back to back, grouped by character
    std::vector<Entry> entries_;
};

class WordIndex {
public:
    static constexpr int kSlots = 10;  // an indexed word has at most 10 characters
    using Slot = WordSlot;

    WordIndex() = default;
    virtual ~WordIndex() = default;
    WordIndex(const WordIndex&) = delete;
    WordIndex& operator=(const WordIndex&) = delete;

    // wordsList[id] is the idiom with that table id.
    std::vector<Word> wordsList;
    // Slot p maps a character to the words having it at position p, in table order.
    // A slot exists only once some word has a character at that position.
    std::array<std::optional<Slot>, kSlots> wordsByIndex;
    // The parsed table, for pronunciation, source and explanation by id.
    IdiomTable idioms;

    // Parses the idiom table text and builds the index. On text that is not a table
    // of the documented shape (a table without its "idioms" list included), logs an
    // error, leaves the index empty and returns false. A word longer than 10
    // characters keeps its id in wordsList but is left out of wordsByIndex (logged).
    bool Build(std::string_view tableText);
    // Builds the index from records already in memory (tools).
    void Build(TempIdioms table);
    void Clear();

    // A random seed word: while the board is small (wordscount <= 7) from the common
    // prefix (ids 0 to CommonUse - 1), otherwise from the whole table. Null when the
    // table is empty.
    Word* RandomWord(int wordscount, engine::RandomGenerator& random);
    // A random word holding p.c at position p.startCharIndex, or null when none does.
    Word* GetPossibleWord(const PossibleWord& p, engine::RandomGenerator& random);

    // Parses the table text alone (no index) into owning records (tools); throws
    // engine::JsonError on bad text.
    static TempIdioms ParseTable(std::string_view tableText);

private:
    void Index();
};
