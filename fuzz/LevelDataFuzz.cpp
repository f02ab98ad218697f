// Level files: read, written back to the same record, and checked against a word
// list the way the board checks a level before it lays it out.
#include <string>
#include <vector>

#include "fuzz/JsonRoundTrip.h"
#include "puzzle/LevelData.h"
#include "puzzle/Word.h"

namespace {

// Ids as large as the packed table's, so packed levels make it past the id check;
// even and odd ids carry different characters, so crossings can match or clash.
const std::vector<Word>& Words() {
    static const std::vector<Word> words = [] {
        std::vector<Word> list(8000);
        for (size_t i = 0; i < list.size(); ++i) {
            list[i].id = static_cast<int>(i);
            list[i].word = i % 2 ? "二二二二" : "一一一一";
            list[i].units = ToUtf16(list[i].word);
        }
        return list;
    }();
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto read = [](std::string_view text) { return engine::FromJson<LevelData>(text); };
    if (!fuzz::CheckJsonRoundTrip<LevelData>(fuzz::Text(data, size), read)) return 0;
    const LevelData level = read(fuzz::Text(data, size));
    const std::string problem = level.Validate(Words());
    if (!problem.empty()) return 0;
    // What a sound level promises the board.
    size_t characters = 0;
    for (const LevelIdiomData& idiom : level.idioms) {
        FUZZ_CHECK(idiom.idiomId >= 0 && static_cast<size_t>(idiom.idiomId) < Words().size());
        FUZZ_CHECK(idiom.grids.size() == idiom.selectedGrids.size());
        for (int cell : idiom.grids) FUZZ_CHECK(cell >= 0 && cell < 81);
        characters += idiom.grids.size();
    }
    FUZZ_CHECK(characters <= LevelData::kMaxCharacters);
    return 0;
}
