/*
 * An optional second interface for a network's adapter, beside IAdAdapter. QueueAdAdapter looks
 * for it with dynamic_cast when a placement's turn comes, and starts a load only on adapters that
 * implement it.
 */
#pragma once
// The per-placement form of the adapter operations, for networks that serve a named
// placement.
#include <string>

#include "ad/IAdAdapter.h"

namespace MorvikGames::ad {

class IQueueAdAdapter {
public:
    virtual ~IQueueAdAdapter() = default;

    virtual bool canShowReward(const std::string& placementID) = 0;
    virtual bool canShowInterstitial(const std::string& placementID) = 0;
    // Shares its name with IAdAdapter's preload but not its parameters, so a class deriving from
    // both must override each form separately.
    virtual void preloadRewardVideoAd(const std::string& placementID, LoadListenerPtr listener) = 0;
    virtual void preloadInterstitialAd(const std::string& placementID,
                                       LoadListenerPtr listener) = 0;
    virtual void showInterstitialAd(const std::string& placementID, ShowListenerPtr listener,
                                    const std::string& position) = 0;
    virtual void showRewardVideo(const std::string& placementID, ShowListenerPtr listener,
                                 const std::string& position) = 0;
};

}  // namespace MorvikGames::ad
