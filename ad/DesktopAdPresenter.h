#pragma once
// What the desktop network needs from the screen: a full-screen ad with a countdown
// before its close button appears, a banner strip and a native-ad area. The scene
// assembly provides one and registers it with DesktopAdAdapter::SetPresenter.
#include <functional>

namespace MorvikGames::ad {

enum class DesktopAdKind { Interstitial, Reward, Splash };

class DesktopAdPresenter {
public:
    virtual ~DesktopAdPresenter() = default;

    // Opens the full-screen ad. After `countdownSeconds` of game time the close button
    // appears; its first tap closes the ad and calls `onClosed`. A tap on the ad itself
    // calls `onClicked`. False when it cannot open (one is already open).
    virtual bool OpenFullScreen(DesktopAdKind kind, float countdownSeconds,
                                std::function<void()> onClosed,
                                std::function<void()> onClicked) = 0;
    virtual bool IsFullScreenOpen() const = 0;
    virtual void ShowBanner(bool atTop) = 0;
    virtual void HideBanner() = 0;
    // A rectangle in screen pixels, origin top-left.
    virtual void ShowNative(float left, float top, float width, float height) = 0;
    virtual void HideNative() = 0;
};

}  // namespace MorvikGames::ad
