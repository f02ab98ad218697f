#pragma once
// What fill play tells the layers above it. The puzzle knows nothing of coins, sound,
// the combo counter, windows or red envelopes; the game's scene assembly fills these
// in. A hook left empty is skipped: with no coin flight the level never reaches its
// end, with no red-envelope checks play goes on as if none waits. Every hook runs on
// the main thread, inside the call that raises it, so the order of effects is the
// order of the calls below.
#include <functional>
#include <memory>
#include <vector>

class Grid;
class Idiom;

struct FillPlayHooks {
    using Action = std::function<void()>;

    // A placement was judged wrong; the cell has just turned Fail.
    std::function<void(Grid& cell)> tileWrong;
    // An idiom was solved (its cells are no longer blanks; they pulse next).
    std::function<void(const Idiom& idiom)> idiomSolved;
    // A solved idiom's cell starts its pulse.
    std::function<void(Grid& cell)> cellPulse;
    // The tray is being rebuilt for a level: the level's coin count goes back to zero
    // and coins still in flight from the level before are dropped.
    Action levelReset;
    // Flies a solved idiom's coins from its last cell; `landed` runs once per coin as
    // it lands. Fill play ignores landings stamped with an earlier level.
    std::function<void(Grid& from, Action landed)> flyCoins;
    // The chance of an offer on a placement came up: may a red envelope show?
    Action checkRedPacket;
    // The level is over: true when a red envelope waits and has opened its panel, in
    // which case `whenClosed` runs once the panel closes; false to go on at once.
    std::function<bool(Action whenClosed)> checkRedPacketNew;
    // The level-end window's turn, with the level's idioms in file order.
    std::function<void(const std::vector<std::shared_ptr<Idiom>>& idioms)> levelComplete;
};
