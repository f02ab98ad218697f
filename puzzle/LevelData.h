#pragma once
// The packed level file "Data/Level/Level_{n}": {"idioms": [{"idiomId", "grids",
// "selectedGrids"}...]}. grids[k] is the cell index (0..80) of character k;
// selectedGrids[k] is 1 when that cell is a blank. A blank shared by two idioms is
// marked 1 in both.
#include <string>
#include <vector>

#include "engine/core/Json.h"

struct Word;

struct LevelIdiomData {
    int idiomId = 0;
    std::vector<int> grids;
    std::vector<int> selectedGrids;
};
ENGINE_JSON_RECORD(LevelIdiomData, idiomId, grids, selectedGrids)

struct LevelData {
    std::vector<LevelIdiomData> idioms;

    // "Data/Level/Level_12" for level 12 (decimal, no leading zeros).
    static std::string ResourcePath(int level);

    // Every character of a level takes a cell, and a cell carries at most one across
    // and one down character, so a 9 x 9 board holds at most 2 x 81 characters: 40
    // four-character idioms.
    static constexpr size_t kMaxCharacters = 2 * 81;

    // Checks what the board relies on: no more characters than the board holds, ids
    // inside the table and each listed once, cells 0..80, one cell and one blank flag
    // per character of the idiom, crossing cells holding the same character in both
    // idioms, at least one blank. Returns the first problem found as text, or the
    // empty string when the level is sound. `wordsList` is the word index's list
    // (positional ids). The content compiler checks its levels with this too, before
    // its own stricter rules.
    std::string Validate(const std::vector<Word>& wordsList) const;
};
ENGINE_JSON_RECORD(LevelData, idioms)
