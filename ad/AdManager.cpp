/*
 * Holds one chain of adapters and routes preloads, shows and readiness questions to it. InitAd
 * builds the chain, installs it in adAdapterInstance, then repeats an earlier banner request,
 * shows a splash if enabled and starts one preload loop per kind. Before that, PreProcess can act
 * on the entry saved by an earlier run. Calls into the chain run through Guard, which turns an
 * exception into a log line. Full-screen shows also pass through WrapForShow, which ties the end
 * of one show to the next preload.
 */
#include "ad/AdManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include "ad/CompositeAdAdapter.h"
#include "ad/ReenterAd.h"
#include "ad/SplashApplicationStateListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "tracking/DataTrackingManager.h"

namespace MorvikGames::ad {

using engine::Log;
using engine::Settings;

namespace {

// Without a tracking manager the event is dropped, so ads work the same with tracking absent.
void Track(const std::string& event, std::optional<DataTrackingManager::Params> params = {}) {
    if (auto* tracking = DataTrackingManager::Instance())
        tracking->trackEvent(event, params, std::nullopt);
}

DataTrackingManager::Params ReadinessParams(bool canShow, int count) {
    return {{"canShow", canShow ? "True" : "False"}, {"numCount", std::to_string(count)}};
}

// Calls a caller's handler inside a wrapper; its exception must not stop what follows.
void CallHandler(const char* slot, const TTListenerParams1& handler, const std::string& codeID) {
    if (!handler) return;
    try {
        handler(codeID);
    } catch (const std::exception& e) {
        Log::Error(std::string("AdManager: ") + slot + " handler failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("AdManager: ") + slot + " handler failed");
    }
}

// The count lives in the settings, not in the manager; a missing key starts at 0, so the first
// call stores 1.
void CountShow(const char* key) {
    Settings::SetInt(key, Settings::GetInt(key, 0) + 1);
}

// A float turned into a whole number that fits in an int, NaN as 0.
int WholePixels(double value) {
    // Infinity must not reach the cast, which is undefined for values outside int. NaN fails both
    // comparisons and falls through to 0.
    if (!std::isfinite(value))
        return value > 0   ? std::numeric_limits<int>::max() / 2
               : value < 0 ? -(std::numeric_limits<int>::max() / 2)
                           : 0;
    // The limit is 1073741823, half of the int range, which leaves room for later sums. floor
    // rounds downwards on both sides of zero: 2.7 gives 2 and -0.5 gives -1.
    const double limit = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::floor(std::clamp(value, -limit, limit)));
}

}  // namespace

// Runs the call and returns its result. After any exception, whether derived from std::exception
// or not, the caller gets the fallback instead, so the choice of fallback decides what a failure
// means.
template <class R>
R AdManager::Guard(const char* operation, R fallback, const std::function<R()>& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        Log::Error(std::string("AdManager: ") + operation + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("AdManager: ") + operation + " failed");
    }
    return fallback;
}

// The form for calls without a result reuses the one above with a dummy bool, so both log failures
// in the same way.
void AdManager::Guard(const char* operation, const std::function<void()>& call) {
    Guard<bool>(operation, false, [&call] {
        call();
        return true;
    });
}

void AdManager::PreProcess() {
    // With a chain in place firstAdConfig already holds the live entry, and reading the saved one
    // would overwrite it.
    if (adAdapterInstance) return;
    firstAdConfig = LoadSavedConfig();
    // The action has to be set before this step runs; it is not called later for a splash that was
    // passed over here.
    if (firstAdConfig && !isFirstShowSplash && firstAdConfig->enableSplash && preSplashAction)
        preSplashAction(firstAdConfig->splashID);
}

void AdManager::SetPreSplashAction(std::function<void(const std::string&)> action) {
    preSplashAction = std::move(action);
}

std::optional<AdConfig> AdManager::LoadSavedConfig() const {
    const std::string saved = Settings::GetString(SAVE_CONFIG_NAME, "");
    // Nothing saved is the normal first start and is not logged; text that can't be parsed is
    // logged. Both give no entry.
    if (saved.empty()) return std::nullopt;
    try {
        return engine::FromJson<AdConfig>(saved);
    } catch (const std::exception& e) {
        Log::Error(std::string("解析本地广告配置出错") + e.what());
        return std::nullopt;
    }
}

void AdManager::InitAd(const std::vector<AdConfig>& adConfigs,
                       std::shared_ptr<const Config::IGameConfig> config) {
    // Tested before anything changes, because front() below needs at least one entry.
    if (adConfigs.empty()) {
        Log::Error("AdManager: InitAd without ad entries; the chain is kept");
        return;
    }
    gameConfig = std::move(config);
    // Filled while still local, so the old chain stays in use until the new one is complete. If
    // init throws, the adapters added up to then still form the chain.
    auto chain = std::make_shared<CompositeAdAdapter>();
    Guard("InitAd", [&] { chain->init(adConfigs); });
    firstAdConfig = adConfigs.front();
    // Saved for PreProcess, which reads it at the next start before a configuration has arrived.
    Settings::SetString(SAVE_CONFIG_NAME, engine::ToJson(*firstAdConfig));
    adAdapterInstance = chain;
    // A banner asked for before there was a chain could not be shown then; needShowBanner kept the
    // request.
    if (needShowBanner) showBannerAd();
    if (firstAdConfig->enableSplash) {
        // The flag outlives a rebuild of the chain, so a second InitAd does not show another
        // start-up splash.
        if (!isFirstShowSplash) showSplash();
        if (firstAdConfig->enableReenterAd)
            if (ReenterAd* reenter = ReenterAd::Instance())
                reenter->stateListener = std::make_shared<SplashApplicationStateListener>();
    }
    // A rebuilt chain replaces the loops of the previous one: one loop per kind.
    for (const auto& handle : preloadRoutines_) StopRoutine(handle);
    preloadRoutines_.clear();
    // Started last, because the loops read adAdapterInstance and gameConfig, which must already be
    // the new ones.
    StartPreloadLoop(Kind::Interstitial);
    StartPreloadLoop(Kind::Reward);
}

void AdManager::StartPreloadLoop(Kind kind) {
    engine::RoutineHandle handle = StartRoutine(PreloadLoop(kind));
    // A routine that has already ended leaves nothing to stop. The kept handles are those InitAd
    // stops when it builds the next chain.
    if (handle.IsRunning()) preloadRoutines_.push_back(handle);
}

engine::Routine AdManager::PreloadLoop(Kind kind) {
    while (true) {
        if (kind == Kind::Interstitial) {
            Log::Info("preload Interstitial video!");
            doPreloadInterstitial(false);
        } else {
            Log::Info("preload reward video!");
            doPreloadReward(false);
        }
        // Read again in each round, so a changed interval applies from the next wait. With 30 the
        // preload repeats every 30 seconds; with 0, a negative value or no configuration it runs
        // once and the routine ends.
        const int interval = gameConfig ? gameConfig->getAdLoadInterval() : 0;
        if (interval <= 0) co_return;
        co_await engine::WaitForSeconds(static_cast<float>(interval));
    }
}

// Leaves running loops alone: with a positive interval each call adds another series of preloads,
// until InitAd stops them all.
void AdManager::preloadInterstitialAd() {
    StartPreloadLoop(Kind::Interstitial);
}

void AdManager::preloadRewardAd() {
    StartPreloadLoop(Kind::Reward);
}

void AdManager::doPreloadInterstitial(bool isIgnoreReady) {
    if (isIgnoreReady) Log::Info("doPreloadInterstitial isIgnoreReady");
    // The local copy keeps the chain alive during the call even if adAdapterInstance is replaced
    // meanwhile. The listener passed on has empty slots, so it does no more than log.
    if (auto chain = adAdapterInstance)
        Guard("preloadInterstitialAd", [&] {
            chain->preloadInterstitialAd(1080, 1920, true, std::make_shared<AdLoadListener>(),
                                         isIgnoreReady);
        });
}

void AdManager::doPreloadReward(bool isIgnoreReady) {
    if (isIgnoreReady) Log::Info("doPreloadReward isIgnoreReady");
    if (auto chain = adAdapterInstance)
        Guard("preloadRewardVideoAd", [&] {
            chain->preloadRewardVideoAd(true, std::make_shared<AdLoadListener>(), isIgnoreReady);
        });
}

void AdManager::preloadAd(bool ignoreReady) {
    // The flag comes from the configuration, so a manual request made before InitAd is dropped,
    // not queued.
    if (!adAdapterInstance || !gameConfig || !gameConfig->shouldOpenADManualLoad()) return;
    doPreloadReward(ignoreReady);
    doPreloadInterstitial(ignoreReady);
}

void AdManager::showBannerAd() {
    // Set before the chain is looked up, so a request that comes too early is still carried out by
    // InitAd.
    needShowBanner = true;
    if (auto chain = adAdapterInstance)
        Guard("showBannerAd",
              [&] { chain->showBannerAd(0, 0, false, std::make_shared<AdShowListener>()); });
}

void AdManager::hideBanner() {
    // Also cancels a request still waiting for a chain; otherwise InitAd would bring the banner
    // back.
    needShowBanner = false;
    if (auto chain = adAdapterInstance) Guard("hideBanner", [&] { chain->hideBanner(); });
}

ShowListenerPtr AdManager::WrapForShow(const ShowListenerPtr& listener, Kind kind,
                                       bool preloadAfterClose) {
    // The copy leaves the caller's listener unchanged, so it can be used for several shows. It is
    // dereferenced here and must not be null.
    auto wrapped = std::make_shared<AdShowListener>(*listener);
    // One flag per show, shared by both end handlers. If onDissmiss comes first and onClose
    // second, the dismiss handler runs and the close is logged and ignored.
    auto ended = std::make_shared<bool>(false);
    engine::Ref<AdManager> self(this);
    auto end = [self, ended, kind, preloadAfterClose](
                   const char* slot, const TTListenerParams1& handler, const std::string& codeID) {
        // A network that reports the end twice (or close after dismiss) must not pay twice.
        if (*ended) {
            Log::Warning(std::string("AdManager: ") + slot + " after the show ended; ignored");
            return;
        }
        *ended = true;
        // The flag is already set here, so a handler that triggers another end report can't run
        // twice. The preload follows even when the handler throws, since CallHandler catches that.
        CallHandler(slot, handler, codeID);
        if (!preloadAfterClose) return;
        if (AdManager* m = self.Get()) {
            if (kind == Kind::Interstitial)
                m->doPreloadInterstitial(false);
            else
                m->doPreloadReward(false);
        }
    };
    // Taken from the original listener by value: the wrapped slots call these copies and not
    // themselves, and later changes to the caller's listener don't reach this show.
    TTListenerParams1 close = listener->onCloseListener;
    TTListenerParams1 dismiss = listener->onDissmissListener;
    wrapped->onCloseListener = [end, close](const std::string& id) { end("onClose", close, id); };
    wrapped->onDissmissListener = [end, dismiss](const std::string& id) {
        end("onDissmiss", dismiss, id);
    };
    return wrapped;
}

void AdManager::ShowInterstitialWithKey(ShowListenerPtr listener, const std::string& position) {
    auto chain = adAdapterInstance;
    if (!chain) {
        Log::Warning("AdManager: no ad chain yet; interstitial " + position + " not shown");
        return;
    }
    const bool beforeShow = gameConfig && gameConfig->shouldPreloadAdBeforeShow();
    const bool afterClose = gameConfig && gameConfig->shouldPreloadAdAfterClose();
    // Either kind of show refreshes both kinds, so the other one is also requested early.
    if (beforeShow) {
        doPreloadInterstitial(false);
        doPreloadReward(false);
    }
    // WrapForShow needs a listener to copy, so a caller without handlers gets one with empty
    // slots.
    if (!listener) listener = std::make_shared<AdShowListener>();
    Log::Info(std::string("shouldPreloadAfterClose:") + (afterClose ? "True" : "False"));
    if (afterClose) Log::Info("preload after close!");
    ShowListenerPtr shown = WrapForShow(listener, Kind::Interstitial, afterClose);
    // Sent before the chain is asked, so it records the request whether or not an adapter is
    // ready.
    Track("Interstitial_RequestShow");
    Guard("showInterstitialAd", [&] { chain->showInterstitialAd(shown, position); });
    CountShow(InterstitialShowCountKey);
}

void AdManager::ShowRewardBasedVideoWithKey(ShowListenerPtr listener, const std::string& position) {
    auto chain = adAdapterInstance;
    if (!chain) {
        Log::Warning("AdManager: no ad chain yet; reward video " + position + " not shown");
        return;
    }
    const bool beforeShow = gameConfig && gameConfig->shouldPreloadAdBeforeShow();
    const bool afterClose = gameConfig && gameConfig->shouldPreloadAdAfterClose();
    if (beforeShow) {
        doPreloadInterstitial(false);
        doPreloadReward(false);
    }
    Log::Info(std::string("shouldPreloadAfterClose:") + (afterClose ? "True" : "False"));
    // An empty listener is made only when the close event is needed to start the next preload.
    // Otherwise null stays null and is passed to the chain as it is.
    if (!listener && afterClose) listener = std::make_shared<AdShowListener>();
    ShowListenerPtr shown = listener ? WrapForShow(listener, Kind::Reward, afterClose) : nullptr;
    Track("RewardVideo_ReqeustShow");
    Guard("showRewardVideo", [&] { chain->showRewardVideo(shown, position); });
    CountShow(RewardShowCountKey);
}

bool AdManager::canShowRewardAd(bool trackingEvent) {
    auto chain = adAdapterInstance;
    if (!chain) return false;
    const bool answer =
        Guard<bool>("canShowRewardAd", false, [&] { return chain->canShowRewardAd(); });
    // Length of the current run of equal answers, this one included. From the initial state the
    // answers false, false, true give 1, 2, 1. Untracked checks through isRewardReady lengthen the
    // run too.
    rewardShowCount = answer == isLastRewardCanShow ? rewardShowCount + 1 : 1;
    isLastRewardCanShow = answer;
    if (trackingEvent) {
        // The preload is for a later check; the answer already taken is what gets tracked and
        // returned.
        if (gameConfig && gameConfig->shouldPreLoadBeforeCheck() && !answer) doPreloadReward(false);
        Track("CanShowReward", ReadinessParams(answer, rewardShowCount));
    }
    return answer;
}

bool AdManager::canShowInterstitialAd() {
    auto chain = adAdapterInstance;
    if (!chain) return false;
    const bool answer =
        Guard<bool>("canShowInterstitialAd", false, [&] { return chain->canShowInterstitialAd(); });
    // Counts like the reward check, with its own pair of fields, but this check has no untracked
    // form.
    interstitialShowCount = answer == isLastInterstitialCanShow ? interstitialShowCount + 1 : 1;
    isLastInterstitialCanShow = answer;
    Track("CanShowInterstitial", ReadinessParams(answer, interstitialShowCount));
    if (gameConfig && gameConfig->shouldPreLoadBeforeCheck() && !answer)
        doPreloadInterstitial(false);
    return answer;
}

void AdManager::showSplash() {
    // From now on PreProcess and InitAd start no splash of their own; direct calls still show one.
    isFirstShowSplash = true;
    if (auto chain = adAdapterInstance) Guard("showSplash", [&] { chain->showSplash(); });
}

NativePlacement AdManager::PlaceNative(engine::Vector2 pivot, engine::Vector2 size,
                                       engine::Vector2 screen) {
    NativePlacement out;
    // A negative screen size becomes 0, so the upper bounds of the clamps below never fall under
    // their lower bound.
    const int sw = std::max(0, WholePixels(screen.x));
    const int sh = std::max(0, WholePixels(screen.y));
    const int x = WholePixels(pivot.x);
    const int y = WholePixels(pivot.y);
    out.onScreen =
        !(std::abs(static_cast<double>(x)) > sw || std::abs(static_cast<double>(y)) > sh);
    // Limiting the size to the screen first keeps sw - out.width and sh - out.height at 0 or more,
    // which std::clamp needs for a valid range.
    out.width = std::clamp(WholePixels(size.x), 0, sw);
    out.height = std::clamp(WholePixels(size.y), 0, sh);
    // In 64 bits, then clamped: the pivot may be far off screen.
    const long long top = static_cast<long long>(sh) - y - out.height / 2;
    const long long left = static_cast<long long>(sw) - x - out.width / 2;
    // The vertical position is flipped to count from the top. With a screen height of 1920, a
    // height of 200 and pivot y 400, top is 1920 - 400 - 100 = 1420. With pivot y 50 it would be
    // 1770 and is clamped to 1720, so the ad still ends at the screen edge.
    out.top = static_cast<int>(std::clamp<long long>(top, 0, sh - out.height));
    out.left = static_cast<int>(std::clamp<long long>(left, 0, sw - out.width));
    return out;
}

void AdManager::showNative(engine::GameObject* rect, int bound, int style,
                           const std::string& position, engine::Canvas* canvas) {
    // The request is stored before the checks, so showLastNative can repeat it even if this
    // attempt stops early.
    lastNativeRect = rect;
    _bound = bound;
    _style = style;
    _pos = position;
    lastNativeCanvas = canvas;
    isShowingNative = true;
    if (!rect) {
        Log::Error("AdManager: showNative without a screen element");
        return;
    }
    if (!canvas && rect->parent()) canvas = engine::Canvas::Of(rect->parent());
    if (!canvas) {
        Log::Error("AdManager: showNative: the element is on no canvas");
        return;
    }
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    const engine::Vector3 world = rect->transform().position();
    // The canvas maps to pixels with the origin at the top left; the placement counts
    // from the bottom left.
    const engine::Vector2 topLeft = canvas->WorldToScreen(world);
    // Turns the y axis over: 300 pixels from the top of a 1920 pixel screen becomes 1620 from the
    // bottom.
    const engine::Vector2 pivot{topLeft.x, screen.y - topLeft.y};
    const float scale = canvas->scaleFactor();
    const engine::Vector2 sizeDelta = rect->transform().sizeDelta;
    // The element's size is in canvas units and the scale factor makes it pixels: 300 units at a
    // scale of 1.5 are 450 pixels.
    const NativePlacement p =
        PlaceNative(pivot, {sizeDelta.x * scale, sizeDelta.y * scale}, screen);
    // Logged but not fatal: the placement has been clamped to the screen and the ad is still
    // requested.
    if (!p.onScreen) Log::Error("原生的播放位置可能有误！请及时修复");
    // The largest float takes 42 characters with its sign in this format, so the text needs at
    // most 93 and the terminator.
    char screenPos[96];
    std::snprintf(screenPos, sizeof screenPos, "(%.1f, %.1f, %.1f)", static_cast<double>(pivot.x),
                  static_cast<double>(pivot.y), 0.0);
    Log::Info(">>>>>top" + std::to_string(p.top) + ">>>>>left" + std::to_string(p.left) +
              ">>>>>width" + std::to_string(p.width) + ">>>>>height" + std::to_string(p.height) +
              "\n>>>>>screenPos" + screenPos);
    if (auto chain = adAdapterInstance)
        Guard("showNative", [&] {
            chain->showNative(static_cast<float>(p.left + bound), static_cast<float>(p.top + bound),
                              static_cast<float>(p.width - bound),
                              static_cast<float>(p.height - bound), position);
        });
}

void AdManager::showLastNative() {
    // The placement is worked out afresh, so an element that has moved gets its new position. An
    // element that is gone leads to the null check in showNative.
    showNative(lastNativeRect.Get(), _bound, _style, _pos, lastNativeCanvas.Get());
}

void AdManager::hideNative() {
    isShowingNative = false;
    if (auto chain = adAdapterInstance) Guard("hideNative", [&] { chain->hideNative(); });
}

void AdManager::OnDestroy() {
    preloadRoutines_.clear();
}

}  // namespace MorvikGames::ad
