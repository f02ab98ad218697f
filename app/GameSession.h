#pragma once
// The game process: sets up the platform from the command line, builds the world,
// runs the frame loop and shuts down.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/render/InputEvent.h"

namespace engine {
class EventSystem;
class Renderer;
class Tweens;
class World;
}  // namespace engine
class Autoplay;

namespace app {

// One run of the game, frame by frame (RunGame drives it; tests drive it too).
class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Replaces the wall clock (seconds, any origin) that the world's real-time clock
    // follows (tests); call before Start.
    void SetWallClock(std::function<double()> seconds) { wallClock_ = std::move(seconds); }

    // Sets everything up and loads the boot screen. Returns an exit status when the
    // game cannot start (the reason is written to `err`), nothing when it is ready.
    std::optional<int> Start(const CommandLine& options, const std::string& argv0,
                             std::ostream& out, std::ostream& err);
    // Runs one frame (input, world step, drawing). False once the run should end
    // (window closed, quit asked, autoplay done).
    bool Frame();
    // Ends the run: commits and closes the settings store. Returns the exit status.
    int Finish();

    engine::World& world() { return *world_; }
    engine::Renderer& renderer() { return *renderer_; }
    Autoplay* autoplay() { return autoplay_; }
    long long frame() const { return frame_; }

private:
    CommandLine options_;
    std::ostream* out_ = nullptr;
    std::ostream* err_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Tweens> tweens_;
    engine::EventSystem* events_ = nullptr;
    Autoplay* autoplay_ = nullptr;
    engine::DirectoryLock dataLock_;  // held from Start to Finish
    std::vector<engine::InputEvent> input_;
    std::function<double()> wallClock_;
    double lastWall_ = 0;  // wall clock at the previous frame
    int renderHook_ = 0;
    long long frame_ = 0;
    int screenshotFrame_ = 0;
    int exitCode_ = 0;
    bool windowed_ = false;
    // Game time in fixed 1/60 s steps as fast as frames run (a headless run with an end).
    bool fastStepped_ = false;
    bool homeSeen_ = false;
    bool started_ = false;
};

// The whole run: Start, frames until the end, Finish.
int RunGame(const CommandLine& options, const std::string& argv0, std::ostream& out,
            std::ostream& err);

// The content tree to use: --content, else "content" next to the binary, else
// "build/content" or "content" under the working directory. Empty when none holds the
// idiom table.
std::string FindContentRoot(const std::string& given, const std::string& argv0);

// True when a window can be opened (a display is configured).
bool HasDisplay();

// Milliseconds since the process started (steady clock, first call of any timer here).
double MillisecondsSinceStart();
// Peak resident memory of the process in MB, or -1 where unknown.
double PeakResidentMb();

}  // namespace app
