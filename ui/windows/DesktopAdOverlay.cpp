#include "ui/windows/DesktopAdOverlay.h"

#include <cmath>
#include <iterator>
#include <string>

#include "ad/DesktopAdAdapter.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/Widgets.h"

using MorvikGames::ad::DesktopAdAdapter;
using MorvikGames::ad::DesktopAdKind;
using widgets::Palette;

namespace {

struct Layout {
    static constexpr engine::Vector2 Screen{1080, 1920};
    static constexpr engine::Vector2 Card{920, 1300};
    static constexpr engine::Vector2 TagPos{360, 590};
    static constexpr engine::Vector2 LogoPos{0, 330};
    static constexpr float LogoWidth = 700;
    static constexpr engine::Vector2 TitlePos{0, 80};
    static constexpr float FeatureTop = -50;
    // The three lines fall at y = -50, -160 and -270. The last ends at -315, which leaves 50 above
    // the icons' upper edge at -365.
    static constexpr float FeatureStep = 110;
    static constexpr float IconRowY = -430;
    static constexpr float IconSize = 130;
    static constexpr float IconStep = 190;
    static constexpr engine::Vector2 CountdownPos{0, -760};
    // The same place as the countdown: ShowCountdown shows one or the other, never both.
    static constexpr engine::Vector2 ClosePos{0, -760};
    static constexpr engine::Vector2 CloseSize{460, 160};
    static constexpr float BannerHeight = 110;
    // Puts the banner flush with the lower edge: -(1920 - 110) / 2 = -905, so it covers -960 to
    // -850. ShowBanner negates this for the upper edge.
    static constexpr float BannerY = -(1920 - BannerHeight) / 2;
};

// What the game offers, as pictures under the lines.
constexpr const char* kFeatureIcons[] = {"Art/Coin", "Art/Heart", "Art/Icon_Fame",
                                         "Art/Icon_Wheel"};

constexpr const char* kFeatures[] = {"每天一关  成语越填越熟", "答对连击  金币飞进口袋",
                                     "闯关升官  从县令做到宰相"};

// Half the distance between the first and last icon centres: 190 * 3 / 2 = 285. Starting at -285,
// the four icons sit at -285, -95, 95 and 285, centred on the card.
constexpr float IconRowStart() {
    return Layout::IconStep * (std::size(kFeatureIcons) - 1) / 2.0f;
}

const char* TitleOf(DesktopAdKind kind) {
    switch (kind) {
        case DesktopAdKind::Reward:
            return "看完视频  领取奖励";
        case DesktopAdKind::Splash:
            return "欢迎来到成语填字";
        case DesktopAdKind::Interstitial:
            // Leaves the switch for the general line below, which also serves any kind without a
            // case.
            break;
    }
    return "成语填字  好玩停不下来";
}

}  // namespace

void DesktopAdOverlay::Awake() {
    DesktopAdAdapter::SetPresenter(this);
}

void DesktopAdOverlay::OnDestroy() {
    // Withdraws only if this overlay is still the registered one, so that destroying it does not
    // remove a presenter that has replaced it.
    if (DesktopAdAdapter::Presenter() == this) DesktopAdAdapter::SetPresenter(nullptr);
}

bool DesktopAdOverlay::OpenFullScreen(DesktopAdKind kind, float countdownSeconds,
                                      std::function<void()> onClosed,
                                      std::function<void()> onClicked) {
    // A refused request leaves the open ad and its handlers untouched, and the handlers passed in
    // are not called; the caller learns of it from the return value alone.
    if (open_ || !screen) return false;
    open_ = true;
    onClosed_ = std::move(onClosed);
    onClicked_ = std::move(onClicked);
    // A zero or negative countdown means the ad can be closed at once.
    remaining_ = countdownSeconds > 0 ? countdownSeconds : 0;
    if (title) title->text = TitleOf(kind);
    screen->SetActive(true);
    // Called here because Update returns early when no time is left; without it an ad with no
    // countdown would never get its close button.
    ShowCountdown();
    return true;
}

void DesktopAdOverlay::ShowCountdown() {
    const bool waiting = remaining_ > 0;
    if (countdown) {
        countdown->gameObject()->SetActive(waiting);
        // Rounded up, so 4.2 seconds left reads 5 and the last number seen is 1, not 0.
        countdown->text = std::to_string(static_cast<int>(std::ceil(remaining_))) + " 秒后可关闭";
    }
    if (closeButton) closeButton->gameObject()->SetActive(open_ && !waiting);
}

void DesktopAdOverlay::Update() {
    // Once the time has run out there is nothing to redraw, so the labels are left alone until the
    // next ad.
    if (!open_ || remaining_ <= 0) return;
    remaining_ -= engine::Time::deltaTime();
    // Held at zero so the remaining time never goes negative; this frame's redraw swaps the
    // countdown for the close button.
    if (remaining_ < 0) remaining_ = 0;
    ShowCountdown();
}

void DesktopAdOverlay::Close() {
    // The countdown is enforced here too, not just by hiding the button.
    if (!open_ || remaining_ > 0) return;
    open_ = false;
    if (screen) screen->SetActive(false);
    // Taken out first: the handler may open the next ad.
    std::function<void()> closed = std::move(onClosed_);
    // Both handlers are cleared before the call. Clearing them afterwards would wipe the ones a
    // new ad had just stored.
    onClosed_ = nullptr;
    onClicked_ = nullptr;
    if (closed) closed();
}

void DesktopAdOverlay::ShowAdAreas() {
    // Both live at the bottom of the screen: a native ad puts the banner aside.
    if (native) native->SetActive(nativeShown_);
    if (banner) banner->SetActive(bannerWanted_ && !nativeShown_);
}

void DesktopAdOverlay::ShowBanner(bool atTop) {
    if (!banner) return;
    // The anchor is the screen's centre, so flipping the sign moves the banner from -905 to 905.
    banner->transform().SetAnchoredPosition({0, atTop ? -Layout::BannerY : Layout::BannerY});
    // Remembered even while a native ad is up; the banner then appears when HideNative runs.
    bannerWanted_ = true;
    ShowAdAreas();
}

void DesktopAdOverlay::HideBanner() {
    bannerWanted_ = false;
    ShowAdAreas();
}

void DesktopAdOverlay::ShowNative(float left, float top, float width, float height) {
    if (!native) return;
    engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    if (!canvas) return;
    // A scale factor of zero or less is replaced by 1, since the size below is divided by it.
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    // The rectangle arrives as its left and top edges in screen pixels, while the object is placed
    // by its centre: left 100 and width 300 give x = 250.
    const engine::Vector3 centre = canvas->ScreenToWorld({left + width / 2, top + height / 2});
    native->transform().SetPosition(centre);
    // Sizes are in canvas units, so pixels are divided by the scale: 540 pixels at a scale of 0.5
    // make 1080 units.
    native->transform().sizeDelta = {width / scale, height / scale};
    // The label is given the same size, as it does not follow its parent's by itself.
    if (auto* label = native->GetComponentInChildren<engine::Text>(true))
        label->transform().sizeDelta = native->transform().sizeDelta;
    nativeShown_ = true;
    ShowAdAreas();
}

void DesktopAdOverlay::HideNative() {
    nativeShown_ = false;
    ShowAdAreas();
}

DesktopAdOverlay* DesktopAdOverlay::Build(engine::GameObject* canvas) {
    engine::GameObject* root = widgets::Node(canvas, "DesktopAds", {0, 0}, Layout::Screen);
    auto* overlay = root->AddComponent<DesktopAdOverlay>();

    // The native area and the banner sit under the full-screen ad.
    engine::Image* native = widgets::Image(root, "Native", "", {0, 0}, {600, 160}, Palette::Ink);
    // The area is for display and takes no presses, so it does not block the controls beneath it.
    native->raycastTarget = false;
    widgets::Label(native->gameObject(), "Text", "推荐  成语填字 · 闯关升官，天天领金币", {0, 0},
                   {600, 160}, 44, Palette::Gold);
    native->gameObject()->SetActive(false);
    overlay->native = native->gameObject();

    engine::Image* banner = widgets::Image(root, "Banner", "", {0, Layout::BannerY},
                                           {Layout::Screen.x, Layout::BannerHeight}, Palette::Red);
    banner->raycastTarget = false;
    widgets::Image(banner->gameObject(), "Coin", "Art/Coin", {-440, 0}, {80, 80})->raycastTarget =
        false;
    widgets::Label(banner->gameObject(), "Text", "成语填字 · 每日一关，越玩越聪明", {30, 0},
                   {820, Layout::BannerHeight}, 44, Palette::Cream);
    widgets::Label(banner->gameObject(), "Tag", "广告", {480, 30}, {90, 40}, 28, Palette::Gold);
    banner->gameObject()->SetActive(false);
    overlay->banner = banner->gameObject();

    // The full-screen ad: it takes every press while open.
    engine::GameObject* screen = widgets::Node(root, "AdScreen", {0, 0}, Layout::Screen);
    engine::Image* backdrop = widgets::Image(screen, "Backdrop", "", {0, 0}, Layout::Screen,
                                             engine::Color(0.08f, 0.04f, 0.02f, 0.92f));
    backdrop->fillsLetterbox = true;
    overlay->body = widgets::Button(screen, "Card", "Art/Window_Panel", {0, 40}, Layout::Card);
    // Lets the panel picture stretch to the card's 920 by 1300 instead of keeping its own
    // proportions.
    overlay->body->GetComponent<engine::Image>()->preserveAspect = false;
    engine::GameObject* card = overlay->body->gameObject();
    // A press on the card reports a click and leaves the ad open. The handler stays stored until
    // Close, so each further press reports again.
    overlay->body->onClick.AddListener([overlay] {
        if (overlay->open_ && overlay->onClicked_) overlay->onClicked_();
    });
    widgets::Label(card, "Tag", "广告", Layout::TagPos, {120, 56}, 36, Palette::Red);
    widgets::Logo(card, "Logo", Layout::LogoPos, Layout::LogoWidth);
    overlay->title =
        widgets::Label(card, "Title", "", Layout::TitlePos, {840, 110}, 66, Palette::Red);
    overlay->title->fontStyle = engine::FontStyle::Bold;
    float y = Layout::FeatureTop;
    for (const char* line : kFeatures) {
        widgets::Label(card, "Feature", line, {0, y}, {840, 90}, 50, Palette::Ink);
        y -= Layout::FeatureStep;
    }
    float x = -IconRowStart();
    for (const char* icon : kFeatureIcons) {
        // The icons take no presses, so a press on one counts as a press on the card.
        widgets::Image(card, "Icon", icon, {x, Layout::IconRowY},
                       {Layout::IconSize, Layout::IconSize})
            ->raycastTarget = false;
        x += Layout::IconStep;
    }
    overlay->countdown = widgets::Label(screen, "Countdown", "", Layout::CountdownPos, {700, 120},
                                        60, Palette::Cream);
    overlay->closeButton = widgets::Button(screen, "Close", "Art/Button_Red", Layout::ClosePos,
                                           Layout::CloseSize, "关闭", 64);
    overlay->closeButton->onClick.AddListener([overlay] { overlay->Close(); });
    // Built hidden; OpenFullScreen activates it, and refuses to open while the screen pointer is
    // null.
    screen->SetActive(false);
    overlay->screen = screen;
    return overlay;
}
