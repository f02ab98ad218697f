#pragma once
// The mark a board cell wears for its display state, so the states differ by shape as
// well as by colour and a player who cannot tell the face tints apart still reads the
// board: a dashed inset outline on an empty blank, heavy corner brackets on the current
// blank, a bar under a placed tile whose idiom is not judged yet, a crossed badge on a
// wrong tile and a check badge on a solved cell. A shown character wears none.
//
// Two layers: the outline (blank, current) and the corner badge (placed, wrong,
// solved), so the current blank that still holds a wrong tile shows both.
#include <string_view>

#include "engine/core/Component.h"
#include "puzzle/Grid.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class CellMark : public engine::Component {
public:
    // The art of each mark; an empty path draws nothing.
    struct Look {
        std::string_view outline;
        std::string_view badge;
    };
    static constexpr std::string_view kBlankArt = "Art/Mark_Blank";
    static constexpr std::string_view kCurrentArt = "Art/Mark_Current";
    static constexpr std::string_view kPlacedArt = "Art/Mark_Placed";
    static constexpr std::string_view kWrongArt = "Art/Mark_Wrong";
    static constexpr std::string_view kSolvedArt = "Art/Mark_Solved";

    // What a cell in `state` wears; `wrongTileKept` is a current cell still holding
    // the tile that was judged wrong.
    static Look LookFor(GridState state, bool wrongTileKept);

    engine::Image* outline = nullptr;
    engine::Image* badge = nullptr;

    // Builds the mark object (both layers, hidden) under the cell's root.
    static CellMark* Create(engine::GameObject* cell);

    void Show(GridState state, bool wrongTileKept);
    void Hide();
    // The look last shown.
    const Look& shown() const { return shown_; }

private:
    Look shown_;
};
