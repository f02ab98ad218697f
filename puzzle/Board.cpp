/*
 * Grows a crossword on a grid without fixed edges. SetChar files each new character both in chars,
 * for lookup by position, and in charsList, for random picks. The generate methods call
 * GenerateOne repeatedly: it places a first word at the origin, then picks a placed character,
 * finds where a word could cross it, draws a matching word and hands it to SetWord. Words are held
 * by plain pointer, so they must outlive their use here, while their characters are shared with
 * the board.
 */
#include "puzzle/Board.h"

#include <algorithm>
#include <charconv>

#include "config/GameplayConstants.h"
#include "puzzle/WordIndex.h"

namespace {
constexpr int kMaxPicks = 1000;  // placed characters tried per growth step
constexpr int kMaxDraws = 10;    // words drawn per candidate room
}  // namespace

Board::Board(WordIndex& generator, engine::RandomGenerator& random)
    : _generator(&generator), random_(&random) {}

// The # keeps positions apart: (1, 23) gives 1#23 and (12, 3) gives 12#3. An int takes at most 11
// characters, so both numbers and the separator fit in 32.
std::string Board::GetCharPosKey(int x, int y) {
    char buf[32];
    char* p = std::to_chars(buf, buf + 12, x).ptr;
    *p++ = '#';
    p = std::to_chars(p, buf + sizeof buf, y).ptr;
    return std::string(buf, p);
}

std::shared_ptr<WordChar> Board::FindChar(int x, int y) const {
    auto it = chars.find(GetCharPosKey(x, y));
    return it == chars.end() ? nullptr : it->second;
}

WordChar* Board::GetChar(int x, int y) const {
    return FindChar(x, y).get();
}

// Returns null and changes nothing when the cell is taken; SetWord relies on this to find shared
// characters.
std::shared_ptr<WordChar> Board::SetChar(int x, int y, char16_t c) {
    auto [it, inserted] = chars.try_emplace(GetCharPosKey(x, y));
    if (!inserted) return nullptr;
    it->second = std::make_shared<WordChar>(c, x, y);
    charsList.push_back(it->second);
    return it->second;
}

bool Board::IsPositionEmpty(int x, int y, int excludeX, int excludeY) const {
    if (x == excludeX && y == excludeY) return true;
    return chars.find(GetCharPosKey(x, y)) == chars.end();
}

// The excluded cell is the character being crossed: it counts as clear and does not block its
// neighbours.
bool Board::IsClearAroundPosition(int x, int y, int excludeX, int excludeY) const {
    if (x == excludeX && y == excludeY) return true;
    return IsPositionEmpty(x - 1, y, excludeX, excludeY) &&
           IsPositionEmpty(x + 1, y, excludeX, excludeY) &&
           IsPositionEmpty(x, y - 1, excludeX, excludeY) &&
           IsPositionEmpty(x, y + 1, excludeX, excludeY);
}

// charIndex is the unit that lands on (x, y): with 2 at (5, 0), a horizontal four-unit word covers
// x = 3 to 6.
void Board::SetWord(Word& word, int x, int y, int charIndex) {
    const std::shared_ptr<WordChar> existing = FindChar(x, y);
    bool horizontal;
    if (existing) {
        // Through a character of a vertical (or crossing) word, run across it.
        horizontal = existing->direction != CharDirection::HORIZONTAL;
    } else {
        horizontal = random_->Range(0, 100) > 50;
    }
    const size_t n = word.units.size();
    word.chars.assign(n, nullptr);
    for (size_t k = 0; k < n; ++k) {
        const int step = static_cast<int>(k) - charIndex;
        const int tx = horizontal ? x + step : x;
        const int ty = horizontal ? y : y + step;
        std::shared_ptr<WordChar> placed = SetChar(tx, ty, word.units[k]);
        if (placed) {
            placed->direction = horizontal ? CharDirection::HORIZONTAL : CharDirection::VERTICAL;
            word.chars[k] = std::move(placed);
        } else {
            word.chars[k] = FindChar(tx, ty);
        }
    }
    if (existing) existing->direction = CharDirection::CROSS;
    words.push_back(&word);
}

std::vector<PossibleWord> Board::FindPossibleWords(const WordChar& wc) const {
    std::vector<PossibleWord> result;
    if (wc.direction == CharDirection::CROSS) return result;
    const bool alongX = wc.direction != CharDirection::HORIZONTAL;
    // Tries the four ways a four-character word can cover wc. With i = -2 the word starts two
    // cells before it, so wc is the character at index 2, which is what -i records.
    for (int i = -3; i <= 0; ++i) {
        bool clear = true;
        for (int j = 0; j < 4 && clear; ++j) {
            const int px = alongX ? wc.x + i + j : wc.x;
            const int py = alongX ? wc.y : wc.y + i + j;
            clear = IsClearAroundPosition(px, py, wc.x, wc.y);
        }
        if (clear) result.push_back(PossibleWord{-i, wc.c});
    }
    return result;
}

bool Board::HasWord(const Word* word) const {
    return std::find(words.begin(), words.end(), word) != words.end();
}

Word* Board::randomWord() {
    // Only asked for on an empty board in practice; the bound keeps a table whose
    // every word is placed from spinning forever.
    for (int tries = 0; tries < kMaxPicks; ++tries) {
        Word* w = _generator->RandomWord(wordscount, *random_);
        if (!w) return nullptr;
        if (!HasWord(w)) return w;
    }
    return nullptr;
}

// Adds at most one crossing word, plus the first word on an empty board. It adds none when no pick
// has room or no draw fits, so callers cannot count on a fixed number.
void Board::GenerateOne() {
    if (words.empty()) {
        Word* seed = randomWord();
        if (!seed) return;
        SetWord(*seed, 0, 0, 0);
    }
    std::shared_ptr<WordChar> wc;
    std::vector<PossibleWord> possible;
    for (int i = 0; i < kMaxPicks && !charsList.empty(); ++i) {
        const auto& pick =
            charsList[static_cast<size_t>(random_->Range(0, static_cast<int>(charsList.size())))];
        if (pick->direction == CharDirection::CROSS) continue;
        possible = FindPossibleWords(*pick);
        if (!possible.empty()) {
            wc = pick;
            break;
        }
    }
    if (!wc) return;
    for (const PossibleWord& candidate : possible) {
        for (int d = 0; d < kMaxDraws; ++d) {
            Word* w = _generator->GetPossibleWord(candidate, *random_);
            if (!w || HasWord(w)) continue;
            // When generate is given 10, wordscount runs from 8 down to 0, so only the first step
            // may place a crossing word with an id above CommonUse.
            if (wordscount <= 7 && w->id > GameplayConstants::CommonUse) continue;
            SetWord(*w, wc->x, wc->y, candidate.startCharIndex);
            return;
        }
    }
}

void Board::Clear() {
    words.clear();
    chars.clear();
    charsList.clear();
}

void Board::generate(int count, int /*levelId*/) {
    wordscount = count;
    Clear();
    // The first step can place two words, so count - 1 steps give at most count words.
    for (int step = 0; step < count - 1; ++step) {
        wordscount = count - 2 - step;
        GenerateOne();
    }
    if (count >= 2) wordscount = -1;
}

void Board::generate() {
    Clear();
    const int steps = random_->Range(5, 10);
    for (int i = 0; i < steps; ++i) GenerateOne();
}
