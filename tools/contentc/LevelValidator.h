#pragma once
// The rules every packed level file keeps; the compiler checks each generated
// level against them before writing it, and the content tests check the packed
// tree with the same rules.
#include <string>
#include <vector>

#include "puzzle/LevelData.h"
#include "puzzle/Word.h"

namespace contentc {

constexpr int kBoardCells = 81;
// Cell index = (x + 4) * 9 + (y + 4); x from -4 (left), y from -4 (bottom).
constexpr int CellX(int index) {
    return index / 9 - 4;
}
constexpr int CellY(int index) {
    return index % 9 - 4;
}

// The problems of the level, empty when it is sound. `wordsList` is the word
// index's list (positional ids). A level the game itself refuses
// (LevelData::Validate) gives that one problem; otherwise every broken rule of:
// - at least one idiom; each id inside the table and used once; no more characters
//   than the board holds;
// - "grids" and "selectedGrids" as long as the word, cells 0..80, marks 0 or 1;
// - each idiom on one straight run of adjacent cells, left to right or top to
//   bottom (so it fits the 9 x 9 board without wrapping);
// - a cell used by two idioms holds the same character in both, the two run in
//   different directions, and a blank there is marked in both;
// - every idiom has at least one blank and shows at least one character.
std::vector<std::string> ValidateLevel(const LevelData& level, const std::vector<Word>& wordsList);

// The distinct blank cells, in order of first appearance (the tray's tiles).
std::vector<int> BlankCells(const LevelData& level);
// The distinct cells the level uses.
std::vector<int> UsedCells(const LevelData& level);

}  // namespace contentc
