/*
 * Turns generator boards into level data: boards are generated until one fits, its characters are
 * moved into board coordinates, and the cell indices then drive the choice of blanks and the
 * per-idiom marks. GenerateLevel runs that chain, with GenerateFittedBoard retrying FitBoard on
 * fresh generations. Words and cells keep the same order throughout, which is how an idiom's id
 * finds its cells.
 */
#include "puzzle/GeneratedLevel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "puzzle/Board.h"
#include "puzzle/IdiomGridHelper.h"
#include "puzzle/Word.h"

namespace {
constexpr int kColumnCount = 8;
constexpr int kHalf = kColumnCount / 2;
}  // namespace

// Each character object must appear once in charsList, since a second entry would be negated and
// shifted twice. Calling this again on the same generation would flip y back, so a rejected board
// needs a new generate first.
std::optional<FittedBoard> FitBoard(Board& board, int many) {
    if (static_cast<int>(board.words.size()) != many || board.charsList.empty())
        return std::nullopt;
    auto& list = board.charsList;
    for (auto& c : list) c->y = -c->y;  // the generator's rows grow downward
    auto [minXIt, maxXIt] = std::minmax_element(
        list.begin(), list.end(), [](const auto& l, const auto& r) { return l->x < r->x; });
    int minX = (*minXIt)->x, maxX = (*maxXIt)->x;
    if (maxX - minX > kColumnCount) return std::nullopt;
    auto [minYIt, maxYIt] = std::minmax_element(
        list.begin(), list.end(), [](const auto& l, const auto& r) { return l->y < r->y; });
    int minY = (*minYIt)->y, maxY = (*maxYIt)->y;
    if (maxY - minY > kColumnCount) return std::nullopt;

    // Gives the smallest move that brings lo..hi inside -4..4. After the span checks at most one
    // end can stick out: -6..1 gives 2 and becomes -4..3, and 0..7 gives -3 and becomes -3..4.
    auto shiftInside = [](int lo, int hi) {
        if (lo < -kHalf) return std::abs(lo) - kHalf;
        if (hi > kHalf) return kHalf - hi;
        return 0;
    };
    FittedBoard fitted;
    fitted.shiftX = shiftInside(minX, maxX);
    fitted.shiftY = shiftInside(minY, maxY);
    minX += fitted.shiftX;
    maxX += fitted.shiftX;
    minY += fitted.shiftY;
    maxY += fitted.shiftY;
    // Roughly centre; integer division truncates toward zero.
    const int cx = (std::abs(minX) - std::abs(maxX)) / 2;
    const int cy = (std::abs(minY) - std::abs(maxY)) / 2;
    // An extent of -4..1 yields (4 - 1) / 2 = 1 and ends as -3..2. This second move is not added
    // to shiftX or shiftY.
    for (auto& c : list) {
        c->x += fitted.shiftX + cx;
        c->y += fitted.shiftY + cy;
    }
    fitted.words = board.words;
    fitted.cells.reserve(board.words.size());
    // Must follow the moves above. Words are read through their own chars, so the indices reflect
    // the moves only where those are the same objects as in charsList.
    for (const Word* w : board.words) {
        std::vector<int> cells;
        cells.reserve(w->chars.size());
        for (const auto& c : w->chars)
            cells.push_back(IdiomGridHelper::GetGridIndex(kColumnCount, c->x, c->y));
        fitted.cells.push_back(std::move(cells));
    }
    return fitted;
}

std::optional<FittedBoard> GenerateFittedBoard(Board& board, int many, int levelId,
                                               int maxAttempts) {
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        board.generate(many, levelId);
        if (auto fitted = FitBoard(board, many)) {
            fitted->attempts = attempt;
            engine::Log::Info(std::to_string(fitted->shiftX) + "##" +
                              std::to_string(fitted->shiftY));
            return fitted;
        }
    }
    engine::Log::Error("No generated board of " + std::to_string(many) +
                       " idioms fitted the board after " + std::to_string(maxAttempts) +
                       " attempts");
    return std::nullopt;
}

std::vector<int> ChooseBlanks(const std::vector<std::vector<int>>& idiomCells, int spaceNum,
                              engine::RandomGenerator& random) {
    std::vector<int> chosen;
    auto isChosen = [&](int cell) {
        return std::find(chosen.begin(), chosen.end(), cell) != chosen.end();
    };
    auto hasUnchosen = [&](const std::vector<int>& cells) {
        return std::any_of(cells.begin(), cells.end(), [&](int c) { return !isChosen(c); });
    };
    // The hasUnchosen test is what lets the redraw loop end. With idioms {1, 2, 3, 4} and {3, 7,
    // 8, 9}, if the first takes 3, the second redraws on 3 and may add 8.
    for (const auto& cells : idiomCells) {
        if (!hasUnchosen(cells)) continue;  // every cell of it is a blank already
        for (;;) {
            const int cell =
                cells[static_cast<size_t>(random.Range(0, static_cast<int>(cells.size())))];
            if (isChosen(cell)) continue;
            chosen.push_back(cell);
            break;
        }
    }
    const int idiomCount = static_cast<int>(idiomCells.size());
    // Six idioms with a spaceNum of 8 get two extra draws; with a spaceNum of 4 they keep their
    // six blanks.
    if (idiomCount < spaceNum) {
        for (int extra = 0; extra < spaceNum - idiomCount; ++extra) {
            // Checked before every extra draw, or the loop below could spin forever; it also stops
            // when idiomCells is empty.
            if (std::none_of(idiomCells.begin(), idiomCells.end(), hasUnchosen)) break;
            for (;;) {
                const auto& cells = idiomCells[static_cast<size_t>(random.Range(0, idiomCount))];
                if (cells.empty()) continue;
                const int cell =
                    cells[static_cast<size_t>(random.Range(0, static_cast<int>(cells.size())))];
                if (isChosen(cell)) continue;
                chosen.push_back(cell);
                break;
            }
        }
    }
    return chosen;
}

std::optional<GeneratedLevel> GenerateLevel(Board& board, int many, int spaceNum, int levelId,
                                            int maxAttempts) {
    auto fitted = GenerateFittedBoard(board, many, levelId, maxAttempts);
    if (!fitted) return std::nullopt;
    GeneratedLevel level;
    level.shiftX = fitted->shiftX;
    level.shiftY = fitted->shiftY;
    level.blanks = ChooseBlanks(fitted->cells, spaceNum, board.random());
    for (size_t i = 0; i < fitted->words.size(); ++i) {
        LevelIdiomData idiom;
        idiom.idiomId = fitted->words[i]->id;
        idiom.grids = fitted->cells[i];
        // The flags run parallel to grids: cells {3, 7, 8, 9} with only 8 blank give 0, 0, 1, 0.
        for (int cell : idiom.grids) {
            const bool blank =
                std::find(level.blanks.begin(), level.blanks.end(), cell) != level.blanks.end();
            idiom.selectedGrids.push_back(blank ? 1 : 0);
        }
        level.data.idioms.push_back(std::move(idiom));
    }
    return level;
}
