#pragma once
// One idiom laid on the board: its cells in reading order, its characters, its
// blanks and the tray tiles placed in its cells, and the verdict once every blank
// holds a tile.
#include <string>
#include <vector>

class Grid;
struct Word;

// An idiom's verdict on a placement in one of its cells.
enum class IdiomVerdict {
    Open,    // some blank still has no tile: not judged yet
    Solved,  // every blank holds its right character; the cells are marked solved
    Wrong,   // every blank holds a tile, some wrong; the wrong cells shake
};

class Idiom {
public:
    std::vector<Grid*> grids;        // one cell per character, in reading order
    std::u16string idiomChars;       // the idiom's characters
    Word* wordData = nullptr;        // the idiom's word in the word index
    std::vector<int> selectedChars;  // ids of this idiom's blank cells
    std::vector<int> fills;          // ids of the tray tiles placed in its cells
    // The idiom in traditional characters as the table gives it, or empty (its cells
    // then convert their characters one by one).
    std::string traditional;

    // Binds the characters to the cells (a crossing cell lists both idioms and shows
    // the character of the idiom bound last).
    void pushGrid();
    // The verdict, applied to the idiom's own cells (the caller acts on the rest).
    IdiomVerdict OnFill();
    // Shakes the cells that hold a wrong tile.
    void OnFailed();
    // Marks every cell solved.  (The name means "on field success".)
    void OnFildSuccess();
};
