/*
 * Serves full-screen ads through one presenter shared by the whole process. A preload sets a
 * loaded flag for its kind, the canShow calls combine that flag with the presenter's state, and a
 * successful show clears it, so each reward video or interstitial needs a preload of its own.
 * Banner, native and splash ads need only a presenter. The presenter is looked up again on each
 * call, because it can come and go while the adapter lives on.
 */
#include "ad/DesktopAdAdapter.h"

#include "engine/core/Log.h"

namespace MorvikGames::ad {

using engine::Log;

namespace {
// Returns a reference to the static pointer so that SetPresenter can assign through it. The slot
// never deletes the presenter; whoever registered it keeps ownership.
DesktopAdPresenter*& PresenterSlot() {
    static DesktopAdPresenter* presenter = nullptr;
    return presenter;
}

// The first placement id of a comma-separated list.
std::string FirstId(const std::vector<std::string>& ids) {
    // An entry without ids does not stop a load or a show; both go on with an empty code id.
    return ids.empty() ? std::string() : ids.front();
}
}  // namespace

void DesktopAdAdapter::SetPresenter(DesktopAdPresenter* presenter) {
    PresenterSlot() = presenter;
}

DesktopAdPresenter* DesktopAdAdapter::Presenter() {
    return PresenterSlot();
}

void DesktopAdAdapter::init(const std::string& appID, const std::string&, const AdConfig& config) {
    Log::Info("init desktop ad! appID=" + appID);
    _adConfig = config;
}

void DesktopAdAdapter::Load(bool& loaded, const std::string& codeID,
                            const LoadListenerPtr& listener, bool isIgnoreReady) {
    // Already loaded and not forced: returns without any callback, so a caller cannot count on
    // hearing back from each preload.
    if (loaded && !isIgnoreReady) return;
    if (!Presenter()) {
        // Drops an earlier load as well, so a forced reload without a presenter leaves this kind
        // not ready.
        loaded = false;
        if (listener) listener->onError(codeID, "no screen to show desktop ads on");
        return;
    }
    loaded = true;
    // Runs inside the preload call, after the flag is set, so a listener that shows the ad from
    // here finds it loaded.
    if (listener) listener->onSuccess(codeID);
}

void DesktopAdAdapter::preloadRewardVideoAd(bool, LoadListenerPtr listener, bool isIgnoreReady) {
    Load(rewardLoaded_, FirstId(_adConfig.getRewardIDs()), listener, isIgnoreReady);
}

void DesktopAdAdapter::preloadInterstitialAd(int, int, bool, LoadListenerPtr listener,
                                             bool isIgnoreReady) {
    Load(interstitialLoaded_, FirstId(_adConfig.getInterstitialIDs()), listener, isIgnoreReady);
}

bool DesktopAdAdapter::canShowRewardAd() {
    DesktopAdPresenter* p = Presenter();
    // An open full-screen ad blocks this without clearing the flag, so the same load can be used
    // once the screen is free.
    return rewardLoaded_ && p && !p->IsFullScreenOpen();
}

bool DesktopAdAdapter::canShowInterstitialAd() {
    DesktopAdPresenter* p = Presenter();
    return interstitialLoaded_ && p && !p->IsFullScreenOpen();
}

void DesktopAdAdapter::Show(DesktopAdKind kind, bool& loaded, const std::string& codeID,
                            const ShowListenerPtr& listener, const std::string& position) {
    DesktopAdPresenter* p = Presenter();
    const float countdown =
        kind == DesktopAdKind::Reward ? kRewardCountdown : kInterstitialCountdown;
    // The tests short-circuit, so the presenter is asked to open only when an ad is loaded. All
    // three failures share the branch below and leave the flag alone: a show refused because
    // another ad is open keeps its load.
    if (!loaded || !p ||
        !p->OpenFullScreen(
            kind, countdown,
            [listener, codeID, kind] {
                // Both callbacks hold copies of the listener and id and do not capture the
                // adapter, so they stay valid after this call has returned.
                if (!listener) return;
                // The close button only appears once the video has played out.
                if (kind == DesktopAdKind::Reward) listener->onComplete(codeID);
                listener->onClose(codeID);
            },
            [listener, codeID] {
                if (listener) listener->onAdClicked(codeID);
            })) {
        Log::Warning("desktop ad " + position + ": nothing to show");
        if (listener) listener->onError(codeID, "not ready");
        return;
    }
    // Cleared before onAdShow, so a preload started by the listener there is not wiped out
    // afterwards.
    loaded = false;  // one load serves one show
    Log::Info("show desktop ad " + position);
    if (listener) listener->onAdShow(codeID);
}

void DesktopAdAdapter::showRewardVideo(ShowListenerPtr listener, const std::string& position) {
    Show(DesktopAdKind::Reward, rewardLoaded_, FirstId(_adConfig.getRewardIDs()), listener,
         position);
}

void DesktopAdAdapter::showInterstitialAd(ShowListenerPtr listener, const std::string& position) {
    Show(DesktopAdKind::Interstitial, interstitialLoaded_, FirstId(_adConfig.getInterstitialIDs()),
         listener, position);
}

void DesktopAdAdapter::showBannerAd(int, int, bool showAtTop, ShowListenerPtr listener) {
    DesktopAdPresenter* p = Presenter();
    if (!p) {
        if (listener) listener->onError(_adConfig.bannerID, "no screen to show desktop ads on");
        return;
    }
    p->ShowBanner(showAtTop);
    if (listener) listener->onAdShow(_adConfig.bannerID);
}

void DesktopAdAdapter::hideBanner() {
    if (DesktopAdPresenter* p = Presenter()) p->HideBanner();
}

void DesktopAdAdapter::showNative(float x, float y, float width, float height, const std::string&) {
    if (DesktopAdPresenter* p = Presenter()) p->ShowNative(x, y, width, height);
}

void DesktopAdAdapter::hideNative() {
    if (DesktopAdPresenter* p = Presenter()) p->HideNative();
}

void DesktopAdAdapter::showSplash() {
    DesktopAdPresenter* p = Presenter();
    // Never over another ad.
    if (!p || !p->OpenFullScreen(
                  DesktopAdKind::Splash, kSplashCountdown, [] {}, [] {})) {
        // The suffix tells a missing presenter from one that refused to open.
        Log::Info(std::string("desktop splash: nothing shown") + (p ? "" : " (no screen)"));
        return;
    }
    Log::Info("show desktop splash");
}

}  // namespace MorvikGames::ad
