#pragma once
// The desktop network's screen side, drawn with the game's own art: a full-screen
// house ad with a visible countdown before a large close button, a banner strip at
// the bottom of the screen and a native-ad area (which puts the banner aside while
// shown, as both sit at the bottom). The countdown runs on game time.
#include <functional>

#include "ad/DesktopAdPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

class DesktopAdOverlay : public engine::Component, public MorvikGames::ad::DesktopAdPresenter {
public:
    engine::GameObject* screen = nullptr;  // the full-screen ad
    engine::Text* title = nullptr;
    engine::Text* countdown = nullptr;
    engine::Button* body = nullptr;  // the ad itself; a tap is a click on the ad
    engine::Button* closeButton = nullptr;
    engine::GameObject* banner = nullptr;
    engine::GameObject* native = nullptr;

    bool OpenFullScreen(MorvikGames::ad::DesktopAdKind kind, float countdownSeconds,
                        std::function<void()> onClosed, std::function<void()> onClicked) override;
    bool IsFullScreenOpen() const override { return open_; }
    void ShowBanner(bool atTop) override;
    void HideBanner() override;
    void ShowNative(float left, float top, float width, float height) override;
    void HideNative() override;

    // Seconds left before the close button appears (0 once it is shown).
    float remaining() const { return remaining_; }
    // Taps close: ends the open ad once its close button is shown.
    void Close();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the overlay over the whole canvas; put it last so it draws above the
    // windows.
    static DesktopAdOverlay* Build(engine::GameObject* canvas);

private:
    void ShowCountdown();
    void ShowAdAreas();

    std::function<void()> onClosed_;
    std::function<void()> onClicked_;
    float remaining_ = 0;
    bool open_ = false;
    bool bannerWanted_ = false;
    bool nativeShown_ = false;
};
