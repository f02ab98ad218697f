#pragma once
// Generated levels: a generator board fitted into the 9 x 9 board and its blanks
// chosen, the same rules the in-game generated-level path (IdiomManager::NewLevel)
// uses. Engine-free: tools call these with their own Board and random stream to
// write level files.
//
//   WordIndex index;  index.Build(tableText);
//   engine::RandomGenerator random(seed);
//   Board board(index, random);
//   if (auto level = GenerateLevel(board, 6, 8, n)) write(engine::ToJson(level->data));
#include <optional>
#include <vector>

#include "engine/platform/Random.h"
#include "puzzle/LevelData.h"

class Board;
struct Word;

// How many boards are generated before giving up on one that fits (the unbounded
// "until it fits" of the rules would hang on a table that cannot yield `many` words).
inline constexpr int kDefaultFitAttempts = 2000;

struct FittedBoard {
    std::vector<Word*> words;             // the board's words, in placement order
    std::vector<std::vector<int>> cells;  // cells[i][k]: cell index of word i's character k
    int shiftX = 0;                       // the first horizontal shift (a)
    int shiftY = 0;                       // the first vertical shift (b)
    int attempts = 0;                     // boards generated to get this one
};

// Fits the board's current generation into the 9 x 9 board, or nothing when it has
// not exactly `many` words or spans more than 9 columns or rows. Turns the board's
// characters into board coordinates in place (y negated so it grows upward, then
// shifted inside -4..4 and roughly centred).
std::optional<FittedBoard> FitBoard(Board& board, int many);

// board.generate(many, levelId) until FitBoard succeeds, at most maxAttempts times.
// Logs the shifts ("a##b") of the board it accepts; logs an error when none fits.
std::optional<FittedBoard> GenerateFittedBoard(Board& board, int many, int levelId,
                                               int maxAttempts = kDefaultFitAttempts);

// Chooses the blanks of idioms laid on `idiomCells` (cell indices per idiom): one
// random cell per idiom, then, when there are fewer idioms than spaceNum, further
// random cells of random idioms until spaceNum blanks exist. A cell is chosen once.
// Stops early when no unchosen cell is left (an idiom whose cells are all chosen
// already gets none of its own). Returns the cell indices in choice order.
std::vector<int> ChooseBlanks(const std::vector<std::vector<int>>& idiomCells, int spaceNum,
                              engine::RandomGenerator& random);

struct GeneratedLevel {
    LevelData data;           // the level file: a blank is marked 1 in every idiom through it
    std::vector<int> blanks;  // the blank cells in choice order
    int shiftX = 0;
    int shiftY = 0;
};

// A whole generated level: a fitted board of `many` idioms and `spaceNum` blanks,
// drawing from the board's random stream. Nothing when no board fits.
std::optional<GeneratedLevel> GenerateLevel(Board& board, int many, int spaceNum, int levelId,
                                            int maxAttempts = kDefaultFitAttempts);
