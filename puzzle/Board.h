#pragma once
// The crossword generator's working board: grows a crossword of idioms on an
// unbounded integer grid. x grows to the right, y grows downward; a horizontal word
// reads along increasing x, a vertical word along increasing y.
//
// Engine-free (no world needed): give it a word index and a random stream. The level
// builder in tools and the in-game Generator both drive it; for a level that fits the
// 9 x 9 board use GeneratedLevel.h.
//
// The board places the index's own Word objects and writes their `chars`; a word's
// chars stay valid (shared) after the board is cleared or regenerated.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Random.h"
#include "puzzle/Word.h"

class WordIndex;

class Board {
public:
    // Neither the index nor the random stream is owned; both must outlive the board.
    Board(WordIndex& generator, engine::RandomGenerator& random);

    std::vector<Word*> words;  // placed words, in placement order
    // Placed characters by position, keyed by GetCharPosKey(x, y).
    std::unordered_map<std::string, std::shared_ptr<WordChar>> chars;
    std::vector<std::shared_ptr<WordChar>> charsList;  // placed characters, in placement order
    WordIndex* _generator;
    // Countdown of words still to add; while <= 7 only common idioms are drawn.
    int wordscount = 0;

    // Builds a board aiming at `count` words: count - 1 growth steps (the first adds
    // the seed and one crossing word). May end with fewer words when a step finds no
    // room or no word; callers that need exactly `count` regenerate. levelId is unused.
    void generate(int count, int levelId);
    // Builds a board of 5 to 9 growth steps (the preview).
    void generate();
    // One growth step: a seed on an empty board, then at most one crossing word.
    void GenerateOne();

    // Places `word` so that its position charIndex lies on (x, y). Through an existing
    // character the word runs perpendicular to it, and that character becomes CROSS.
    void SetWord(Word& word, int x, int y, int charIndex);
    // Room for a four-character word perpendicular to wc through it: one entry per
    // offset that fits, startCharIndex 3, 2, 1, 0 in that order. Empty for CROSS.
    std::vector<PossibleWord> FindPossibleWords(const WordChar& wc) const;
    bool IsClearAroundPosition(int x, int y, int excludeX, int excludeY) const;
    bool IsPositionEmpty(int x, int y, int excludeX, int excludeY) const;
    // Places a character at a free position; null when the position is taken.
    std::shared_ptr<WordChar> SetChar(int x, int y, char16_t c);
    WordChar* GetChar(int x, int y) const;
    static std::string GetCharPosKey(int x, int y);  // "-1#2"

    // A seed word not yet on the board (null when the index is empty).
    Word* randomWord();
    bool HasWord(const Word* word) const;
    void Clear();

    engine::RandomGenerator& random() { return *random_; }

private:
    std::shared_ptr<WordChar> FindChar(int x, int y) const;
    engine::RandomGenerator* random_;
};
