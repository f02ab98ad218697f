#pragma once
// Connects fill play to the features above the puzzle at scene assembly: coin
// flight, the cell sounds, the combo counter, the idiom notebook, the red-envelope checks and the
// level-end window.
class FillManager;
class GoldMoveManager;
class HitManager;

namespace app {

// Fills `fill.hooks`. The managers must outlive the hooks' use, which holds for
// objects of one scene; the sound player and window manager are looked up per call.
void WireFillPlay(FillManager& fill, GoldMoveManager& gold, HitManager& hits);

}  // namespace app
