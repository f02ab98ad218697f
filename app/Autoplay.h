#pragma once
// Plays the game by itself through the real input path: every action is a pointer
// press and release injected at an object's on-screen centre. It accepts the privacy
// terms, starts from the home screen, fills each level (some wrong tiles first, one
// hint in the run), answers a red envelope waiting at a level's end and the level-end
// window with next, prints one line per level and a summary, and then asks the
// application to quit. A promotion is confirmed and taken on the home screen before
// play goes on; the ad bubble is tapped when it comes out and its window closed with
// the reward. A full-screen ad in the way is waited out and closed with its close
// button before the next tap. Out of lives, it does what a player does: tries the
// buy-lives video, and without one waits for the next life, which for the run comes
// back on the game clock (so a fast-stepped run waits in game time, not for the wall
// clock).
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
class RedEnvelopeManager;

class Autoplay : public engine::Component {
public:
    // Real seconds the main scene may take to load.
    static constexpr double kBootTimeout = 30;
    // Seconds of game time a buy-lives video may take to give its lives.
    static constexpr double kVideoTimeout = 30;
    // How much faster the game clock runs while waiting for a life.
    static constexpr float kWaitTimeScale = 60;

    int levels = 1;               // levels to play
    int wrongTilesPerLevel = 2;   // wrong tiles tried on the first level (fewer later)
    float tapInterval = 0.2f;     // seconds of game time between taps
    float levelTimeout = 180;     // seconds of game time a level may take
    std::ostream* out = nullptr;  // where the lines go (stdout when null)

    int played = 0;
    int exitCode = 0;  // 0 when every level was played
    bool finished = false;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    engine::Routine PlayLevel(bool& ok, bool last);
    engine::Routine Tap(engine::GameObject* object);
    // Confirms the promotion window, takes the promotion on the home screen and starts
    // the next level from there; `ok` is false (reported) when that fails.
    engine::Routine TakePromotion(bool& ok);
    // Waits for the close button of an open full-screen ad and taps it.
    engine::Routine CloseAds();
    // No life for level `number`: the buy-lives video when that window is open (closing
    // it after), else the countdown's next life.
    engine::Routine WaitForLife(bool& ok, int number);
    // A red envelope waiting at a level's end: the first one of the installation is
    // opened and its result closed, later ones are closed unopened.
    engine::Routine AnswerEnvelope(RedEnvelopeManager& red);
    void Fail(const std::string& why);
    void Line(const std::string& text);
    bool hintUsed_ = false;
    int livesWaited_ = 0;
    double secondsWaited_ = 0;   // game time spent waiting for lives
    float savedTimeScale_ = -1;  // while the clock is sped up for a wait
};
