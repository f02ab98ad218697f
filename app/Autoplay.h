#pragma once
// Plays the game by itself through the real input path: every action is a pointer
// press and release injected at an object's on-screen centre. It accepts the privacy
// terms, starts from the home screen, fills each level (some wrong tiles first, one
// hint in the run), answers a red envelope waiting at a level's end and the level-end
// window with next, prints one line per level and a summary, and then asks the
// application to quit.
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

    int levels = 1;               // levels to play
    int wrongTilesPerLevel = 2;   // wrong tiles tried on the first level (fewer later)
    float tapInterval = 0.2f;     // seconds of game time between taps
    float levelTimeout = 180;     // seconds of game time a level may take
    std::ostream* out = nullptr;  // where the lines go (stdout when null)

    int played = 0;
    int exitCode = 0;  // 0 when every level was played
    bool finished = false;

    void Start() override;

private:
    engine::Routine Run();
    engine::Routine PlayLevel(bool& ok);
    engine::Routine Tap(engine::GameObject* object);
    // A red envelope waiting at a level's end: the first one of the installation is
    // opened and its result closed, later ones are closed unopened.
    engine::Routine AnswerEnvelope(RedEnvelopeManager& red);
    void Fail(const std::string& why);
    void Line(const std::string& text);
    bool hintUsed_ = false;
};
