#pragma once
// The game's one front to advertising: builds the ad chain from the configuration,
// keeps videos and interstitials preloaded, shows them on request (each show ends at
// most once, whatever the network reports), answers readiness while counting runs of
// equal answers, places native ads over a screen element and shows splash ads.
// Anything an adapter throws stops here: it is logged and counts as "not shown" or
// "not ready".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ad/IAdAdapter.h"
#include "config/IGameConfig.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "support/SingletonComponent.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace MorvikGames::ad {

// Where a native ad goes, in whole screen pixels, origin top-left.
struct NativePlacement {
    int left = 0, top = 0, width = 0, height = 0;
    bool onScreen = true;  // the element's pivot lies within the screen
};

class AdManager : public Singleton::SingletonComponent<AdManager> {
public:
    static constexpr const char* SAVE_CONFIG_NAME = "ADManagerConfig";
    static constexpr const char* InterstitialShowCountKey = "InterstitialShowCount";
    static constexpr const char* RewardShowCountKey = "RewardShowCount";

    std::shared_ptr<IAdAdapter> adAdapterInstance;
    std::shared_ptr<const Config::IGameConfig> gameConfig;
    bool needShowBanner = false;
    bool isLastRewardCanShow = false;
    int rewardShowCount = 0;
    bool isLastInterstitialCanShow = false;
    int interstitialShowCount = 0;
    bool isFirstShowSplash = false;
    std::optional<AdConfig> firstAdConfig;
    std::function<void(const std::string& splashID)> preSplashAction;
    bool isShowingNative = false;
    engine::Ref<engine::GameObject> lastNativeRect;
    int _bound = 0;
    int _style = 0;
    std::string _pos;
    engine::Ref<engine::Canvas> lastNativeCanvas;

    // Start-up step before the configuration is in: a splash for the stored entry.
    void PreProcess();
    void SetPreSplashAction(std::function<void(const std::string&)> action);
    // The first entry of the last chain, stored by the previous run.
    std::optional<AdConfig> LoadSavedConfig() const;
    // Builds a new chain (replacing the old one and its preload routines) and starts
    // preloading. `adConfigs` must not be empty.
    void InitAd(const std::vector<AdConfig>& adConfigs,
                std::shared_ptr<const Config::IGameConfig> config);

    void showBannerAd();
    void hideBanner();
    // One manual preload of both kinds, when the configuration allows manual loads.
    void preloadAd(bool ignoreReady);
    void preloadADIngoreReady() { preloadAd(true); }
    // One more periodic preload routine of that kind.
    void preloadInterstitialAd();
    void preloadRewardAd();

    void ShowInterstitialWithKey(ShowListenerPtr listener, const std::string& position);
    void ShowRewardBasedVideoWithKey(ShowListenerPtr listener, const std::string& position);

    bool isRewardReady() { return canShowRewardAd(false); }
    bool canShowRewardAd(bool trackingEvent);
    bool canShowInterstitialAd();

    void showSplash();
    // A native ad over the screen element `rect`, inset by `bound` pixels. Without a
    // canvas, the canvas of the nearest ancestor is used.
    void showNative(engine::GameObject* rect, int bound, int style, const std::string& position,
                    engine::Canvas* canvas = nullptr);
    void showLastNative();
    void hideNative();

    // The placement maths: `pivot` is the element's pivot in screen pixels with the
    // origin at the bottom left, `size` its size in pixels. Non-finite or huge values
    // are clamped so the result stays on the screen and in int range.
    static NativePlacement PlaceNative(engine::Vector2 pivot, engine::Vector2 size,
                                       engine::Vector2 screen);

    void OnDestroy() override;

private:
    enum class Kind { Interstitial, Reward };
    void doPreloadInterstitial(bool isIgnoreReady);
    void doPreloadReward(bool isIgnoreReady);
    engine::Routine PreloadLoop(Kind kind);
    void StartPreloadLoop(Kind kind);
    // The listener the chain gets for one show: the caller's handlers, the close and
    // dismiss handlers guarded so that together they run at most once, and the preload
    // after close when configured.
    ShowListenerPtr WrapForShow(const ShowListenerPtr& listener, Kind kind, bool preloadAfterClose);
    // Runs one chain operation; an exception is logged and `fallback` returned.
    template <class R>
    R Guard(const char* operation, R fallback, const std::function<R()>& call);
    void Guard(const char* operation, const std::function<void()>& call);

    std::vector<engine::RoutineHandle> preloadRoutines_;
};

}  // namespace MorvikGames::ad
