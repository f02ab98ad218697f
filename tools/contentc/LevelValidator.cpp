/*
 * Checks a level's layout and blanks, and lists the distinct cells it uses. ValidateLevel stops at
 * the first problem the level's own Validate finds; after that it gathers problems instead of
 * stopping. It walks each idiom for direction and marks while recording who uses which cell, then
 * compares the users of each cell in pairs. BlankCells and UsedCells are independent helpers that
 * keep first-appearance order.
 */
#include "tools/contentc/LevelValidator.h"

#include <algorithm>
#include <map>

namespace contentc {

std::vector<std::string> ValidateLevel(const LevelData& level, const std::vector<Word>& wordsList) {
    // What the game itself refuses comes first; the rules below assume it holds (ids in
    // the table and listed once, one cell per character inside the board, crossing
    // characters equal).
    if (std::string problem = level.Validate(wordsList); !problem.empty()) return {problem};
    std::vector<std::string> out;
    struct CellUse {
        int direction;  // 0 horizontal, 1 vertical
        size_t idiom;
        bool blank;
    };
    std::map<int, std::vector<CellUse>> cells;
    for (size_t i = 0; i < level.idioms.size(); ++i) {
        const LevelIdiomData& li = level.idioms[i];
        const std::string at =
            "idiom " + std::to_string(i) + " (id " + std::to_string(li.idiomId) + ")";
        int direction = 0;  // a one-character word counts as horizontal
        bool straight = true;
        for (size_t k = 1; k < li.grids.size(); ++k) {
            const int dx = CellX(li.grids[k]) - CellX(li.grids[k - 1]);
            const int dy = CellY(li.grids[k]) - CellY(li.grids[k - 1]);
            // A step right adds 9 to the cell index and a step down subtracts 1, since y grows
            // upwards. From cell 8 (x -4, y 4), 17 is right and 7 is down. Going from 9 to 8 looks
            // adjacent by number but jumps from the bottom of one column to the top of another, so
            // it gives -1.
            const int d = (dx == 1 && dy == 0) ? 0 : (dx == 0 && dy == -1) ? 1 : -1;
            if (d < 0 || (k > 1 && d != direction)) straight = false;
            direction = d;
        }
        if (!straight) {
            out.push_back(at +
                          ": the cells are not one straight run, left to right or top to bottom");
            // A bent idiom has no single direction, so it is left out of the blank checks and of
            // the crossing checks below.
            continue;
        }
        size_t blanks = 0;
        for (size_t k = 0; k < li.grids.size(); ++k) {
            const int mark = li.selectedGrids[k];
            if (mark != 0 && mark != 1) out.push_back(at + ": a selectedGrids entry is not 0 or 1");
            blanks += mark == 1 ? 1 : 0;
            cells[li.grids[k]].push_back({direction, i, mark == 1});
        }
        if (blanks == 0) out.push_back(at + ": has no blank");
        if (blanks == li.grids.size()) out.push_back(at + ": every character is a blank");
    }
    for (const auto& [cell, uses] : cells) {
        for (size_t a = 0; a < uses.size(); ++a) {
            // Compares every pair once. Three idioms on one cell always give a direction problem,
            // since there are only two directions to share.
            for (size_t b = a + 1; b < uses.size(); ++b) {
                const std::string where = "cell " + std::to_string(cell) + " (idioms " +
                                          std::to_string(uses[a].idiom) + " and " +
                                          std::to_string(uses[b].idiom) + ")";
                if (uses[a].direction == uses[b].direction) {
                    out.push_back(where + ": two idioms of the same direction share it");
                }
                if (uses[a].blank != uses[b].blank) {
                    out.push_back(where + ": a shared blank must be marked in both idioms");
                }
            }
        }
    }
    return out;
}

std::vector<int> BlankCells(const LevelData& level) {
    std::vector<int> out;
    for (const LevelIdiomData& li : level.idioms) {
        // Bounded by both lists, so a level that has not been validated and has lists of unequal
        // length can still be passed in.
        for (size_t k = 0; k < li.grids.size() && k < li.selectedGrids.size(); ++k) {
            if (li.selectedGrids[k] == 1 &&
                std::find(out.begin(), out.end(), li.grids[k]) == out.end()) {
                out.push_back(li.grids[k]);
            }
        }
    }
    return out;
}

std::vector<int> UsedCells(const LevelData& level) {
    std::vector<int> out;
    for (const LevelIdiomData& li : level.idioms) {
        for (int g : li.grids) {
            // The linear search keeps the order of first appearance; a board has at most 81 cells,
            // so the lists stay short.
            if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
        }
    }
    return out;
}

}  // namespace contentc
