#pragma once
// The generator component: owns the word index (built from the idiom table when the
// component is created) and the working board (made when it starts), drawing from
// the engine's random source. The board uses it for word look-ups; the explanation
// window reads `idioms` by id. Tools that need no world use WordIndex and Board
// directly (see GeneratedLevel.h).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "puzzle/Board.h"
#include "puzzle/WordIndex.h"

namespace engine {
class GameObject;
}

class Generator : public engine::Component, public WordIndex {
public:
    std::unique_ptr<Board> board;

    void Awake() override;
    void Start() override;

    // Loads the resource "idioms" and builds the word index. False (logged) when the
    // table is missing or unreadable; the index is then empty.
    bool PreProcess();

    // board.generate(count, levelId); the board's characters in placement order.
    std::vector<std::shared_ptr<WordChar>>& GetCharList(int count, int levelId);
    std::vector<Word*>& GetWords();

    using WordIndex::GetPossibleWord;
    using WordIndex::RandomWord;
    Word* RandomWord(int wordscount);
    Word* GetPossibleWord(const PossibleWord& possibleWord);

    // Preview: a board of random size shown as text cells "Char_x_y" under this
    // object, 60 units apart.
    void Generate();

    Board& EnsureBoard();
};
