#pragma once
// One cell of the 9 x 9 board: a square with a character label, a face and a frame.
// A cell is either a shown character of one or two idioms, or a blank the player
// fills from the tray. The board creates all 81 cells once and reuses them level by
// level; fill play selects cells, places tiles into them and asks them to check.
//
// Look per state (SetState): the frame (`back`) shows the highlight, the face
// (`content`) one of three sprites and a tint, the label (`word`) a colour, and the
// mark (CellMark) a shape, so no state is told by colour alone.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LongPress;
class Sprite;
class Text;
}  // namespace engine

class CellMark;

namespace MorvikGames::i18n {
class ScriptLabel;
}

class Idiom;

enum class GridState {
    Static = 0,
    Selection = 1,
    Success = 2,
    Fail = 3,
    WaitInspection = 4,
    Alternative = 5,
};

enum class IdiomGridDir { Unknow = 0, Horizontal = 1, Vertical = 2 };

// What a placement came to once every idiom through the cell gave its verdict.
struct FillVerdict {
    // The placement stands: no idiom failed, or, for a crossing cell, not both.
    bool stands = true;
    // Idioms the placement solved, in the cell's order; their cells are no longer blanks.
    std::vector<Idiom*> solved;
};

class Grid : public engine::Component {
public:
    // Face pictures: [0] blank face, [1] solved face, [2] plain face.
    using Sprites = std::array<std::shared_ptr<engine::Sprite>, 3>;

    static constexpr engine::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
    static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Text* word = nullptr;      // the character shown, or the placed tile's
    engine::Image* back = nullptr;     // the frame; enabled = highlighted
    engine::Image* content = nullptr;  // the face
    engine::Button* onclick = nullptr;
    CellMark* mark = nullptr;           // the state's shape, drawn under the label
    engine::LongPress* hold = nullptr;  // on the click area: press and hold
    Sprites fillSprites;
    engine::Color Default = engine::Color::Black();      // normal label colour
    engine::Color trueColor{0.11f, 0.45f, 0.16f, 1.0f};  // label colour of a solved cell

    int id = 0;  // cell index 0..80
    int indexX = 0;
    int indexY = 0;
    float TileWidth = 0;
    float TileHeight = 0;
    std::vector<Idiom*> idioms;  // idioms through this cell (one, or two where they cross)
    std::string wordChar;        // the correct character (UTF-8, one character)
    bool isSpaceGrid = false;    // a blank not yet solved
    bool isRight = false;        // the placed tile carries the correct character
    GridState state = GridState::Static;
    engine::Vector3 initPos;  // rest position in the board's local space
    int fillId = -1;          // id of the placed tray tile; -1 when none
    engine::TweenHandle successTween;
    engine::TweenHandle failedTween;
    // The correct character's traditional form in its idiom, or empty.
    std::string wordCharTraditional;
    // Shows `word` in the player's script.
    MorvikGames::i18n::ScriptLabel* wordScript = nullptr;
    // Runs when the player taps this cell while it is a blank; fill play sets it.
    std::function<void(Grid&)> onTapped;
    // Runs when the player presses and holds this cell while it is a blank; a hold
    // takes the place of the tap. Unset: a hold is an ordinary tap.
    std::function<void(Grid&)> onHeld;

    // Builds a cell object (face, frame, label, click area) under `parent`.
    static Grid* Create(engine::GameObject* parent, const Sprites& sprites);

    // Sizes the cell to width x width, sets its index and coordinates, wires the click
    // and the hold.
    void Init(int id, int indexX, int indexY, float width);
    void SetInitPos(engine::Vector3 pos);
    void RestPos();
    void SetOffsetPos(engine::Vector3 pos);  // local position -= pos

    // Shows the cell as character c of `idiom` (the idiom is added once); `traditional`
    // is the character's traditional form in that idiom, or 0 when the table has none.
    void OnFill(char16_t c, Idiom* idiom, char16_t traditional = 0);
    // Turns the cell into an empty blank.
    void OnBlank();
    // Click: only a blank reacts, through onTapped.
    void OnCLickHandler();
    // Hold: only a blank reacts, through onHeld.
    void OnHoldHandler();

    // Places tray tile `fillId` carrying `text` (shown as `traditional` in traditional
    // characters when given). Returns the id of the tile that was here before (it goes
    // back to the tray), or -1.
    int SetFill(int fillId, const std::string& text, const std::string& traditional = {});
    // Takes the placed tile out. Returns its id (it goes back to the tray), or -1.
    int RestFill();
    void BaseRest();
    bool IsFillSuccess();
    // Asks every idiom of the cell for its verdict (all of them: a solved one marks its
    // cells solved, a wrong one shakes its wrong cells).
    FillVerdict AttemptFill();
    // The cell's idiom was solved: it is no longer a blank.
    void SetFillSuccessHandler();
    void SetFillFail();
    // Back to the unassigned, hidden form. `state` keeps its last value.
    void Rest();

    void SetState(GridState newState, bool click);
    void FailAnimation();     // shake
    void SuccessAnimation();  // pulse

private:
    void SetFace(int sprite, engine::Color tint);
    void ShowFrame(bool shown);
    void SetLabel(const std::string& text, const std::string& traditional = {});
    void SetLabelColor(engine::Color c);
    int clickListener_ = 0;
    int holdListener_ = 0;
    std::string label_;  // what the label shows, in simplified characters
};
