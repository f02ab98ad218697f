/*
 * Builds a level's resource path and checks a loaded level against the word index. Validate goes
 * from whole-level limits to each idiom and then each cell, and returns at the first problem, so
 * later checks may rely on earlier ones.
 */
#include "puzzle/LevelData.h"

#include <array>
#include <unordered_map>

#include "puzzle/Word.h"

std::string LevelData::ResourcePath(int level) {
    return "Data/Level/Level_" + std::to_string(level);
}

std::string LevelData::Validate(const std::vector<Word>& wordsList) const {
    constexpr int kCells = 81;
    // The character each cell holds so far, with 0 for a cell no idiom has used yet.
    std::array<char16_t, kCells> seen{};
    bool anyBlank = false;
    if (idioms.empty()) return "the level has no idioms";
    // First, so that a level listing thousands of idioms is refused before any work
    // per idiom (the board would build them all, and every one sends coins flying).
    size_t characters = 0;
    for (const LevelIdiomData& d : idioms) characters += d.grids.size();
    if (characters > kMaxCharacters)
        return "the level's idioms have " + std::to_string(characters) +
               " characters; a 9 x 9 board holds at most " + std::to_string(kMaxCharacters) +
               " (40 four-character idioms)";
    std::unordered_map<int, size_t> firstListing;
    for (size_t i = 0; i < idioms.size(); ++i) {
        const LevelIdiomData& d = idioms[i];
        const std::string where = "idiom " + std::to_string(i) + ": ";
        if (d.idiomId < 0 || static_cast<size_t>(d.idiomId) >= wordsList.size())
            return where + "idiomId " + std::to_string(d.idiomId) + " is outside the table";
        // emplace leaves an existing entry alone, so on a repeat it->second is still the index of
        // the first idiom with this id.
        if (auto [it, fresh] = firstListing.emplace(d.idiomId, i); !fresh)
            return where + "idiomId " + std::to_string(d.idiomId) +
                   " is listed twice (also idiom " + std::to_string(it->second) + ")";
        const std::u16string& units = wordsList[static_cast<size_t>(d.idiomId)].units;
        if (units.empty())
            return where + "idiomId " + std::to_string(d.idiomId) + " has no characters";
        // This check and the next one make units[k] and selectedGrids[k] valid for every k in the
        // cell loop.
        if (d.grids.size() != units.size())
            return where + "has " + std::to_string(d.grids.size()) + " cells for " +
                   std::to_string(units.size()) + " characters";
        if (d.selectedGrids.size() != d.grids.size())
            return where + "selectedGrids and grids differ in length";
        for (size_t k = 0; k < d.grids.size(); ++k) {
            const int cell = d.grids[k];
            if (cell < 0 || cell >= kCells)
                return where + "cell index " + std::to_string(cell) + " is outside 0 to 80";
            char16_t& slot = seen[static_cast<size_t>(cell)];
            // A crossing passes only on equal characters: if idiom 0 put one in cell 40, idiom 2
            // may use cell 40 only with that same one.
            if (slot != 0 && slot != units[k])
                return where + "cell " + std::to_string(cell) +
                       " holds a different character in another idiom";
            slot = units[k];
            // Only the value 1 marks a blank; any other number counts as a given character.
            if (d.selectedGrids[k] == 1) anyBlank = true;
        }
    }
    if (!anyBlank) return "the level has no blank";
    return {};
}
