#pragma once
// The board of the day: one level per calendar day, the same for every player on that
// date. It is grown by the game's own crossword generator from a seed that depends on
// the date alone, over the most common idioms of the table, so a build gives the same
// board for a date on every machine.
//
// "Common": the content build puts the idioms the dictionary marks (or the team
// admits) first in the table, ordered by how often they occur in a book corpus, so the
// lowest ids are the most frequent idioms. The daily board draws from the first
// kCommonPool of them, the pool the packed levels reach around level 150.
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/DailyDate.h"
#include "puzzle/LevelData.h"

struct Word;

class DailyBoard {
public:
    static constexpr int kCommonPool = 1000;  // ids below this
    static constexpr int kMinIdioms = 5;
    static constexpr int kMaxIdioms = 6;
    static constexpr double kBlankShare = 0.4;  // blanks as a share of the board's cells
    // Boards grown per idiom count before the other count is tried, and blank choices
    // tried on one fitted board.
    static constexpr int kBoardAttempts = 2000;
    static constexpr int kBlankAttempts = 16;

    // The date's seed: 64-bit FNV-1a of its text "yyyy-mm-dd". Written out here (not
    // std::hash) so that it is the same on every platform and standard library.
    static std::uint64_t Seed(const DailyDate& date);

    // The date's level over `wordsList` (the whole table, positional ids): kMinIdioms
    // or kMaxIdioms idioms, as the date's random stream first draws, every idiom
    // among the first kCommonPool, each with at least one blank and one shown
    // character. Nothing (logged) when the table cannot yield such a board, also with
    // the other idiom count.
    static std::optional<LevelData> Make(const std::vector<Word>& wordsList, const DailyDate& date);
};
