/*
 * Connects the ad controllers to the configuration code and the tips display through stored
 * callbacks. The callbacks fetch their singletons when they run instead of capturing pointers, so
 * a call made while one is absent does nothing. The canvas is used only during the call, to build
 * the overlay.
 */
#include "app/AdWiring.h"

#include <memory>

#include "ad/AdAdapterRegistry.h"
#include "ad/AdManager.h"
#include "ad/DesktopAdAdapter.h"
#include "ad/GameplayAdRules.h"
#include "ad/PuzzleADManager.h"
#include "config/GameConfigHooks.h"
#include "config/GameplayConstants.h"
#include "ui/TipsManager.h"
#include "ui/windows/DesktopAdOverlay.h"

namespace app {

using MorvikGames::ad::AdManager;

void WireAds(engine::GameObject* canvas) {
    using namespace MorvikGames::ad;
    // The registry receives a factory under the class name, and each call of it makes a separate
    // adapter.
    AdAdapterRegistry::Register(DesktopAdAdapter::kClassName,
                                [] { return std::make_shared<DesktopAdAdapter>(); });
    AdManager::Instance();
    PuzzleADManager::Instance();
    DesktopAdOverlay::Build(canvas);
    PuzzleADManager::showTips = [](const std::string& text) {
        if (TipsManager* tips = TipsManager::Instance()) tips->ShowTips(text);
    };

    auto& hooks = MorvikGames::Config::GameConfigHooks::Get();
    // The configuration arrives by reference, so it is copied into a shared record that can
    // outlive this call.
    hooks.initAd = [](const std::vector<MorvikGames::Config::AdConfig>& ads,
                      const MorvikGames::Config::IdiomConfig& config) {
        // The manager keeps the record it was built with.
        if (AdManager* m = AdManager::Instance())
            m->InitAd(ads, std::make_shared<const MorvikGames::Config::IdiomConfig>(config));
    };
    hooks.showBannerAd = [] {
        if (AdManager* m = AdManager::Instance()) m->showBannerAd();
    };
    hooks.updateCpLevelInterval = [] { GameplayAdRules::UpdateCpLevelInterval(); };
    hooks.setAdRuleValues = [](float threshold, float probability) {
        GameplayConstants::thresholdInterval = threshold;
        GameplayConstants::probabilityInterval = probability;
    };
}

}  // namespace app
