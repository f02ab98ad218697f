#include "puzzle/DailyBoard.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "puzzle/Board.h"
#include "puzzle/GeneratedLevel.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/WordIndex.h"

namespace {

// The level of a fitted board with these blanks; nothing when an idiom would be all
// blanks or have none (it could not be told, or would never be judged).
std::optional<LevelData> WithBlanks(const FittedBoard& fitted, const std::vector<int>& blanks) {
    LevelData data;
    for (size_t i = 0; i < fitted.words.size(); ++i) {
        LevelIdiomData idiom;
        idiom.idiomId = fitted.words[i]->id;
        idiom.grids = fitted.cells[i];
        int marked = 0;
        for (int cell : idiom.grids) {
            const bool blank = std::find(blanks.begin(), blanks.end(), cell) != blanks.end();
            idiom.selectedGrids.push_back(blank ? 1 : 0);
            marked += blank ? 1 : 0;
        }
        if (marked == 0 || marked == static_cast<int>(idiom.grids.size())) return std::nullopt;
        data.idioms.push_back(std::move(idiom));
    }
    return data;
}

int DistinctCells(const FittedBoard& fitted) {
    std::vector<int> cells;
    for (const auto& word : fitted.cells) cells.insert(cells.end(), word.begin(), word.end());
    std::sort(cells.begin(), cells.end());
    return static_cast<int>(std::unique(cells.begin(), cells.end()) - cells.begin());
}

}  // namespace

std::uint64_t DailyBoard::Seed(const DailyDate& date) {
    std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a 64 offset basis
    for (unsigned char c : date.Text()) {
        hash ^= c;
        hash *= 0x100000001b3ull;  // FNV-1a 64 prime
    }
    return hash;
}

std::optional<LevelData> DailyBoard::Make(const std::vector<Word>& wordsList,
                                          const DailyDate& date) {
    TempIdioms prefix;
    const size_t n = std::min(wordsList.size(), static_cast<size_t>(kCommonPool));
    prefix.idioms.resize(n);
    for (size_t i = 0; i < n; ++i) prefix.idioms[i].word = wordsList[i].word;
    // The board writes into its index's words, so it gets an index of its own (the
    // prefix keeps the table's ids).
    WordIndex pool;
    pool.Build(std::move(prefix));

    // The stream's draws, not the hash's bits, decide everything: neighbouring dates
    // differ in few bits of the hash, but the twister's seeding spreads them.
    engine::RandomGenerator random(Seed(date));
    const int first = random.Range(kMinIdioms, kMaxIdioms + 1);
    Board board(pool, random);
    for (int many : {first, first == kMinIdioms ? kMaxIdioms : kMinIdioms}) {
        LevelPlan plan;
        plan.idioms = many;
        plan.blankShare = kBlankShare;
        for (int attempt = 0; attempt < kBoardAttempts; ++attempt) {
            board.generate(many, 0);
            auto fitted = FitBoard(board, many);
            if (!fitted) continue;
            const int spaceNum = BlankCount(plan, DistinctCells(*fitted));
            for (int b = 0; b < kBlankAttempts; ++b) {
                auto level = WithBlanks(*fitted, ChooseBlanks(fitted->cells, spaceNum, random));
                if (level && level->Validate(wordsList).empty()) return level;
            }
        }
    }
    engine::Log::Error("Daily board " + date.Text() + ": no board of " +
                       std::to_string(kMinIdioms) + " to " + std::to_string(kMaxIdioms) +
                       " common idioms fits");
    return std::nullopt;
}
