#pragma once
// One idiom laid on the board: its cells in reading order, its characters, its
// blanks and the tray tiles placed in its cells, and the verdict once every blank
// holds a tile.
#include <string>
#include <vector>

class Grid;
struct Word;

class Idiom {
public:
    std::vector<Grid*> grids;        // one cell per character, in reading order
    std::u16string idiomChars;       // the idiom's characters
    Word* wordData = nullptr;        // the idiom's word in the word index
    std::vector<int> selectedChars;  // ids of this idiom's blank cells
    std::vector<int> fills;          // ids of the tray tiles placed in its cells

    // Binds the characters to the cells (a crossing cell lists both idioms and shows
    // the character of the idiom bound last).
    void pushGrid();
    // The verdict: true while some blank has no tile; once all have one, true after
    // marking the idiom solved when all are right, false after shaking the wrong ones.
    bool OnFill();
    void OnFailed();
    void OnFildSuccess();
};
