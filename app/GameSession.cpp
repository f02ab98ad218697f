/*
 * Runs the game in one process: RunGame calls Start, then Frame until it returns false, then
 * Finish. Start checks the options and takes its resources step by step; once started_ is set,
 * Finish does the teardown, while a Start that fails earlier undoes its own steps. Frame turns
 * input into events, steps the world by a game-time and a real-time delta, and decides whether the
 * run goes on. The exit status gathers in exitCode_, from the screenshot and from autoplay, until
 * Finish returns it.
 */
#include "app/GameSession.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

#include "app/Autoplay.h"
#include "app/SceneLayouts.h"
#include "config/ConfigManager.h"
#include "config/IdiomConfig.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Net.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "support/i18n/ChineseScript.h"
#include "tracking/StartupHooks.h"

namespace fs = std::filesystem;

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSettingsFile = "settings.sqlite";
constexpr int kDefaultScreenshotFrames = 120;

// Taken while this unit's globals are initialised, normally before main, so the times include the
// setup done in Start.
const Clock::time_point kProcessStart = Clock::now();

}  // namespace

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - kProcessStart).count();
}

double PeakResidentMb() {
#if defined(__unix__) || defined(__APPLE__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
#if defined(__APPLE__)
    // macOS gives ru_maxrss in bytes and Linux in kilobytes, hence two divisors here and one
    // below.
    return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);
#else
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
#else
    return -1;
#endif
}

namespace {

// Uses the overloads that take an error code, so a folder that cannot be examined counts as
// holding no content instead of throwing.
bool HoldsContent(const fs::path& dir) {
    std::error_code ec;
    return fs::exists(dir / "idioms.json", ec) || fs::exists(dir / "idioms", ec);
}

// Empty when `path` names a file this process can read, else why not.
std::string WhyUnreadable(const std::string& path) {
    std::error_code ec;
    // Checked first because on some systems fopen opens a folder for reading and the trouble shows
    // up only at the first read.
    if (fs::is_directory(path, ec)) return "it is a folder";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::strerror(errno);
    std::fclose(file);
    return {};
}

}  // namespace

bool HasDisplay() {
#if defined(__linux__) || defined(__FreeBSD__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

std::string FindContentRoot(const std::string& given, const std::string& argv0) {
    // A folder named by the user is final: if it holds no content the result is empty, and the
    // other places are not tried.
    if (!given.empty()) return HoldsContent(given) ? given : std::string();
    std::vector<fs::path> candidates;
    std::error_code ec;
    if (!argv0.empty()) candidates.push_back(fs::absolute(argv0, ec).parent_path() / "content");
    candidates.push_back(fs::current_path(ec) / "build" / "content");
    candidates.push_back(fs::current_path(ec) / "content");
    // The first match wins. Started as ./bin/idiom from /opt, the first candidate is
    // /opt/./bin/content, which lexically_normal turns into /opt/bin/content.
    for (const auto& c : candidates)
        if (HoldsContent(c)) return c.lexically_normal().string();
    return {};
}

GameSession::GameSession() : wallClock_([] { return MillisecondsSinceStart() / 1000.0; }) {}

GameSession::~GameSession() {
    // Covers a caller that drops the session without calling Finish, so the store is still closed
    // and the lock released.
    if (started_) Finish();
}

// Statuses returned here: 0 after the help text, 2 for a file option that cannot be used, 1 when
// display, content, data folder or renderer is missing.
std::optional<int> GameSession::Start(const CommandLine& options, const std::string& argv0,
                                      std::ostream& out, std::ostream& err) {
    options_ = options;
    out_ = &out;
    err_ = &err;
    if (options.help) {
        out << CommandLine::Usage();
        return 0;
    }
    if (!options.caFile.empty()) {
        // Found now rather than as a certificate failure on the first request.
        const std::string why = WhyUnreadable(options.caFile);
        if (!why.empty()) {
            err << "idiom: cannot read the CA bundle given to --ca-file, " << options.caFile << ": "
                << why << "\n";
            return 2;
        }
    }
    // A screenshot is always drawn offscreen, so it needs no display either.
    windowed_ = !options.headless && options.screenshot.empty();
    if (windowed_ && !HasDisplay()) {
        err << "idiom: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it "
               "headless instead: idiom --headless --autoplay 2\n";
        return 1;
    }
    if (!options.log.empty()) {
        std::error_code ec;
        const fs::path parent = fs::path(options.log).parent_path();
        // A failure is not reported here; the SetFile check that follows gives the message.
        if (!parent.empty()) fs::create_directories(parent, ec);
    }
    if (!options.log.empty() && !engine::Log::SetFile(options.log)) {
        err << "idiom: cannot write the log file " << options.log << "\n";
        return 2;
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Error);

    const std::string content = FindContentRoot(options.content, argv0);
    if (content.empty()) {
        err << "idiom: no packed content found"
            << (options.content.empty() ? std::string(" next to the binary")
                                        : " in " + options.content)
            << " (build it with the content compiler, or pass --content DIR)\n";
        return 1;
    }
    engine::Resources::SetRoot(content);

    // Has to come before the path is read back, as the lock and the settings store are both placed
    // by dataDir.
    if (!options.data.empty()) engine::Application::SetPersistentDataPath(options.data);
    const std::string dataDir = engine::Application::PersistentDataPath();
    // Two copies on one folder would each overwrite the other's progress.
    std::string lockError;
    switch (dataLock_.Acquire(dataDir, lockError)) {
        case engine::DirectoryLock::Status::Held:
            break;
        case engine::DirectoryLock::Status::Busy:
            err << "idiom: another copy of the game is running on the data folder " << dataDir
                << " (lock " << lockError << "); close it or pass another --data DIR\n";
            return 1;
        case engine::DirectoryLock::Status::Failed:
            err << "idiom: cannot use the data folder " << dataDir << ": " << lockError << "\n";
            return 1;
    }
    const std::string store = (fs::path(dataDir) / kSettingsFile).string();
    if (!engine::Settings::Open(store)) {
        // Playing on would keep progress in memory only and lose it at exit.
        err << "idiom: cannot open the settings store " << store << ": "
            << engine::Settings::OpenError() << "\n";
        dataLock_.Release();
        return 1;
    }
    // The player's script, before anything is shown.
    MorvikGames::i18n::ChineseScript::Load();
    // Seeded before the world exists, so that random draws made while scenes are built already
    // follow the seed.
    if (options.seed) engine::Random::Seed(*options.seed);
    if (!options.caFile.empty()) engine::HttpClient::SetCaFile(options.caFile);
    engine::Application::SetHeadless(!windowed_);

    if (windowed_) {
        renderer_ = engine::CreateSdlWindowRenderer("成语填字", options.width, options.height);
        if (!renderer_) {
            err << "idiom: cannot open a window on this display; run it headless instead: "
                   "idiom --headless --autoplay 2\n";
            // Undone by hand, latest first: started_ is still false, so neither Finish nor the
            // destructor would do it.
            engine::Settings::Close();
            dataLock_.Release();
            return 1;
        }
        engine::Audio::UseSdl();
    } else if (!options.screenshot.empty()) {
        renderer_ = engine::CreateSdlOffscreenRenderer(options.width, options.height);
        if (!renderer_) {
            err << "idiom: cannot make an offscreen surface for the screenshot\n";
            engine::Settings::Close();
            dataLock_.Release();
            return 1;
        }
    } else {
        renderer_ = engine::CreateNullRenderer(options.width, options.height);
    }
    engine::Net::Init();
    // From here on Finish has something to take down; the early returns above all happen before
    // this.
    started_ = true;

    world_ = std::make_unique<engine::World>();
    engine::World::SetCurrent(world_.get());
    tweens_ = std::make_unique<engine::Tweens>();
    tweens_->Attach(*world_);
    engine::Settings::AttachTo(*world_);
    renderHook_ = engine::UiRenderer::Attach(*world_, *renderer_);
    MorvikGames::Tracking::RunStartupHooks();

    engine::GameObject* system = world_->CreateGameObject("EventSystem");
    // The event system, and autoplay on the same object, must outlive scene changes, because the
    // session keeps raw pointers to them for the whole run.
    system->DontDestroyOnLoad();
    events_ = system->AddComponent<engine::EventSystem>();
    if (options.autoplay) {
        autoplay_ = system->AddComponent<Autoplay>();
        autoplay_->levels = *options.autoplay;
        autoplay_->out = &out;
    }
    // Zero means no end by frame count. With --screenshot alone this is 120; --frames 30 makes it
    // 30, with or without a screenshot.
    screenshotFrame_ =
        options.frames.value_or(options.screenshot.empty() ? 0 : kDefaultScreenshotFrames);
    fastStepped_ = !windowed_ && (autoplay_ || screenshotFrame_ > 0);
    // Without this the first frame's delta would be the clock's whole reading, as its origin is
    // arbitrary.
    lastWall_ = wallClock_();

    RegisterGameScenes();
    engine::Scenes::Load(kBootScene);
    if (!windowed_ && !autoplay_ && screenshotFrame_ == 0)
        out << "idiom: running headless with no end (neither --frames nor --autoplay given); "
               "stop it with Ctrl+C\n"
            << std::flush;
    return std::nullopt;
}

// Input is dispatched before the world steps, so a tap takes effect in the same frame. When
// PollEvents returns false the run ends without another step.
bool GameSession::Frame() {
    input_.clear();
    if (!renderer_->PollEvents(input_)) return false;
    for (const auto& e : input_) {
        if (e.type == engine::InputEventType::FocusGained ||
            e.type == engine::InputEventType::FocusLost)
            engine::Application::NotifyFocus(e.type == engine::InputEventType::FocusGained);
        else
            events_->Dispatch(e);
    }

    // Fast-stepped runs step game time a fixed 1/60 s as fast as they can; everything
    // else keeps game time to the wall clock and the target frame rate. The real-time
    // clock follows the wall clock in every run, so real-time waits (the retries
    // against a server, deadlines) last real time even when game time races ahead.
    const auto frameStart = Clock::now();
    const double wallNow = wallClock_();
    const double wallDelta = std::max(wallNow - lastWall_, 0.0);
    lastWall_ = wallNow;
    // The cap keeps a stall from becoming one huge step: after 3 s without a frame, game time
    // moves 0.1 s while the real-time clock still gets the full 3 s.
    const float dt = fastStepped_ ? 1.0f / 60 : static_cast<float>(std::min(wallDelta, 0.1));
    world_->Step(dt, wallDelta);
    ++frame_;

    if (!homeSeen_ && engine::Scenes::ActiveScene() == kMainScene) {
        homeSeen_ = true;
        engine::Log::Info("home screen: first frame " +
                          std::to_string(static_cast<int>(MillisecondsSinceStart())) +
                          " ms after start, peak resident memory " +
                          std::to_string(static_cast<int>(PeakResidentMb())) + " MB");
    }
    if (screenshotFrame_ > 0 && frame_ == screenshotFrame_) {
        if (!options_.screenshot.empty() && !renderer_->SavePng(options_.screenshot)) {
            *err_ << "idiom: could not write the screenshot " << options_.screenshot << "\n";
            exitCode_ = 1;
        }
        // With autoplay the picture is taken on the way and the run goes on until the levels are
        // done.
        if (!autoplay_) return false;
    }
    if (engine::Application::IsQuitting()) return false;
    if (autoplay_ && autoplay_->finished) return false;
    if (!fastStepped_) {
        // The lower bound of 1 keeps a zero or negative target out of the division below. At 60
        // the frame gets 16,666 microseconds, counted from its start, so a frame that overran does
        // not sleep.
        const int fps = std::max(engine::Application::TargetFrameRate(), 1);
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1'000'000 / fps));
    }
    return true;
}

// A second call, or one after a failed Start, just returns the stored status.
int GameSession::Finish() {
    if (!started_) return exitCode_;
    started_ = false;
    // Read before the world is destroyed, since autoplay_ is a component inside it. A run cut
    // short turns the status to 1; otherwise autoplay's own code counts only if nothing failed
    // before, so a lost screenshot is not hidden by a good autoplay result.
    if (autoplay_ && !autoplay_->finished) {
        *out_ << "autoplay: stopped after " << autoplay_->played << " levels: the run ended first"
              << std::endl;
        exitCode_ = 1;
    } else if (autoplay_ && exitCode_ == 0) {
        exitCode_ = autoplay_->exitCode;
    }
    MorvikGames::Tracking::StopStartupHooks();
    // The draw hook goes first, so that a world being taken apart is not drawn.
    world_->RemoveFrameHook(renderHook_);
    // Scene objects go while the tweens, the current world and the settings store still exist, so
    // their teardown can use them.
    world_->DestroySceneObjects();
    world_->Flush();
    tweens_.reset();
    world_.reset();
    engine::World::SetCurrent(nullptr);
    engine::Scenes::Reset();
    // The next run in this process loads its own configuration (and builds its ad chain).
    MorvikGames::Config::ConfigManager<MorvikGames::Config::IdiomConfig>::Instance().Reset();
    engine::Settings::Close();
    // Released after the store is closed; the other way round another copy could open the folder
    // while this one is still writing.
    dataLock_.Release();
    engine::Net::Shutdown();
    engine::Audio::Shutdown();
    engine::Application::ResetForTests();
    engine::Log::SetFile("");
    renderer_.reset();
    return exitCode_;
}

int RunGame(const CommandLine& options, const std::string& argv0, std::ostream& out,
            std::ostream& err) {
    GameSession session;
    // An early status skips Finish, which would have nothing to take down.
    if (auto early = session.Start(options, argv0, out, err)) return *early;
    while (session.Frame()) {
    }
    return session.Finish();
}

}  // namespace app
