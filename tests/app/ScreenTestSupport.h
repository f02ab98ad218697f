#pragma once
// Helpers of the tests that play the real game session and look at its screens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/HomeScene.h"
#include "game/LoginScene.h"
#include "game/Main.h"
#include "game/SceneManager.h"
#include "ui/windows/DesktopAdOverlay.h"

namespace screen_test {

// Distinct colours in an RGBA picture (sampled).
inline size_t Colours(const std::vector<uint8_t>& rgba) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 7)
        seen.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    return seen.size();
}

// The desktop network's overlay of the main scene, or null.
inline DesktopAdOverlay* AdOverlay(app::GameSession& session) {
    return session.world().FindObjectOfType<DesktopAdOverlay>();
}
inline bool AdOpen(app::GameSession& session) {
    DesktopAdOverlay* ads = AdOverlay(session);
    return ads && ads->IsFullScreenOpen();
}
// A full-screen ad is up and its close button shows.
inline bool AdClosable(app::GameSession& session) {
    DesktopAdOverlay* ads = AdOverlay(session);
    return ads && ads->IsFullScreenOpen() && ads->closeButton->gameObject()->activeInHierarchy();
}

// A press and release at the component's on-screen centre.
inline void Click(engine::Component* c) {
    if (c) engine::EventSystem::ClickObject(c->gameObject());
}

// A walk through a running session's screens: steps that wait for a screen and act on
// it, and the pictures taken on the way.
class ScreenTour {
public:
    // Each step waits until `ready` holds, then `settle` more frames, then acts.
    struct Step {
        std::function<bool()> ready;
        int settle;
        std::function<void()> act;
    };
    static bool Always() { return true; }

    ScreenTour(app::GameSession& session, std::filesystem::path shots)
        : session_(session), shots_(std::move(shots)) {}

    // Writes the frame as shots/NAME.png and keeps its pixels.
    void Shoot(const std::string& name) {
        EXPECT_TRUE(session_.renderer().SavePng(shots_ / (name + ".png")));
        pictures[name] = session_.renderer().ReadPixels();
    }

    // Runs the session through the steps; a step not reached by frame `frameLimit`
    // fails the test. `pause` sleeps after each frame (replies over real sockets).
    void Run(const std::vector<Step>& steps, long long frameLimit,
             std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
        size_t next = 0;
        long long due = -1;
        while (next < steps.size() && session_.Frame()) {
            if (due < 0 && steps[next].ready()) due = session_.frame() + steps[next].settle;
            if (due >= 0 && session_.frame() >= due) {
                steps[next].act();
                ++next;
                due = -1;
            }
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
            ASSERT_LT(session_.frame(), frameLimit) << "stuck before step " << next;
        }
        ASSERT_EQ(next, steps.size());
    }

    // `count` pictures, none of them blank.
    void ExpectPictures(size_t count) const {
        ASSERT_EQ(pictures.size(), count);
        for (const auto& [name, rgba] : pictures) {
            SCOPED_TRACE(name);
            EXPECT_GT(Colours(rgba), 40u) << "the picture looks blank";
        }
    }
    // Each picture differs from every other.
    void ExpectAllDifferent() const {
        for (auto a = pictures.begin(); a != pictures.end(); ++a)
            for (auto b = std::next(a); b != pictures.end(); ++b)
                EXPECT_NE(a->second, b->second) << a->first << " " << b->first;
    }

    std::map<std::string, std::vector<uint8_t>> pictures;

private:
    app::GameSession& session_;
    std::filesystem::path shots_;
};

// The steps from the boot screen to the home screen: the consent ticked and start
// pressed on the boot screen, the start splash closed, the login consent confirmed
// where it shows. The last step waits for `atHome` (by default: the home screen is up)
// and runs `then` with its act.
inline std::vector<ScreenTour::Step> StepsToHome(app::GameSession& session,
                                                 std::function<bool()> atHome = {},
                                                 std::function<void()> then = {}) {
    if (!atHome)
        atHome = [] {
            return Main::instance && SceneManager::Instance() &&
                   SceneManager::Instance()->mainScene.Get();
        };
    return {
        {[&session] { return session.world().FindObjectOfType<HomeScene>() != nullptr; }, 5,
         [&session] {
             HomeScene* boot = session.world().FindObjectOfType<HomeScene>();
             Click(boot->privacyToggle);
             Click(boot->playButton);
         }},
        {[&session] { return AdClosable(session); }, 2,
         [&session] { Click(AdOverlay(session)->closeButton); }},
        {std::move(atHome), 30,
         [&session, then = std::move(then)] {
             if (LoginScene* login = session.world().FindObjectOfType<LoginScene>()) {
                 Click(login->privacyToggle);
                 Click(login->confirmButton);
             }
             if (then) then();
         }},
    };
}

}  // namespace screen_test
