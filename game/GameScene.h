#pragma once
// The puzzle screen: starts each level through the board and slides its three panels
// in whenever the screen opens.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class GameScene : public engine::Component {
public:
    // Slide-in: offsets (canvas units) the panels start from, and the slide's time.
    static constexpr float kBoardOffset = 1500;   // up
    static constexpr float kTrayOffset = -1000;   // down
    static constexpr float kMiddleOffset = 1500;  // up
    static constexpr float kSlideTime = 0.8f;     // seconds
    static constexpr float kFirstWait = 0.5f;     // before the slide, first opening
    static constexpr float kLaterWait = 0.25f;    // before the slide, later openings

    // Set by the scene.
    engine::Button* Again = nullptr;
    engine::Button* Home = nullptr;
    engine::Text* Level = nullptr;
    engine::GameObject* boardPanel = nullptr;
    engine::GameObject* trayPanel = nullptr;
    engine::GameObject* middlePanel = nullptr;
    engine::AnimationCurve curve;  // the slide's easing
    bool isInit = false;
    float wait = kFirstWait;

    // Each time the screen opens: the first time also sets the board up.
    void Init();
    // Starts level reallevelId (also from the level-end window's next button).
    void StartFillingGame();
    // Replay: rebuilds the level from its file while blanks are pending.
    void AgainHandler();

private:
    void EntrySetup();
    engine::Routine Entry();

    engine::Vector3 boardRest_{}, trayRest_{}, middleRest_{};
    bool restKnown_ = false;
};
