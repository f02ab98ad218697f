// The idiom table and the word index built from it: the table reads back to the same
// records after being written, and every lookup of the index returns a word that
// really holds the character asked for, at the position asked for.
#include "engine/platform/Random.h"
#include "fuzz/JsonRoundTrip.h"
#include "puzzle/WordIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    fuzz::CheckJsonRoundTrip<TempIdioms>(text, WordIndex::ParseTable);

    WordIndex index;
    if (!index.Build(text)) {
        FUZZ_CHECK(index.wordsList.empty());
        return 0;
    }
    FUZZ_CHECK(index.wordsList.size() == index.idioms.idioms.size());
    engine::RandomGenerator random(size);
    for (int wordscount : {1, 8}) {
        Word* seed = index.RandomWord(wordscount, random);
        FUZZ_CHECK((seed == nullptr) == index.wordsList.empty());
    }
    for (int p = 0; p < WordIndex::kSlots; ++p) {
        const auto& slot = index.wordsByIndex[static_cast<size_t>(p)];
        if (!slot) continue;
        for (const auto& entry : *slot) {
            FUZZ_CHECK(!entry.second.empty());
            Word* word = index.GetPossibleWord({p, entry.first}, random);
            FUZZ_CHECK(word != nullptr);
            FUZZ_CHECK(static_cast<size_t>(p) < word->units.size() &&
                       word->units[static_cast<size_t>(p)] == entry.first);
        }
    }
    return 0;
}
