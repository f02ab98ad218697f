#pragma once
// One ad network of the ad chain, as carried by a configuration record. The whole
// entry is handed to the network's adapter.
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace MorvikGames::Config {

struct AdConfig {
    std::string adID;  // network name; adapter = Capitialize(adID) + "AdAdapter"
    bool enableInterstitial = false;
    bool enableReward = false;
    bool enableBanner = false;
    bool enableNative = false;
    bool enableSplash = false;
    bool enableReenterAd = true;
    std::string appID;
    std::string rewardID;        // comma-separated placement ids
    std::string interstitialID;  // comma-separated placement ids
    std::string bannerID;
    std::string nativeID;
    std::string splashID;
    std::string appKey;
    std::string testDevices;
    std::string extraInfo;
    bool debug = false;
    int loadTimeout = 0;  // a load time-out applies when above 0
    bool enableErrorReport = false;
    int reportInterval = 60;
    bool isIgnoreReady = false;
    bool isIgnoreBusy = false;
    std::vector<std::string> atadInfoParameters;
    bool showAtadInfoParameters = false;
    bool trackingRevenue = false;

    // `interstitialID` cut at every ","; pieces are not trimmed and empty ones are kept,
    // so "a,b,,c" gives four pieces and "" gives one empty piece.
    std::vector<std::string> getInterstitialIDs() const;
    // The same for `rewardID`.
    std::vector<std::string> getRewardIDs() const;
    bool checkLoadTimeout() const { return loadTimeout > 0; }

    // The cut used by both: every "," separates, nothing is dropped.
    static std::vector<std::string> SplitIds(const std::string& ids);
};

ENGINE_JSON_RECORD(AdConfig, adID, enableInterstitial, enableReward, enableBanner, enableNative,
                   enableSplash, enableReenterAd, appID, rewardID, interstitialID, bannerID,
                   nativeID, splashID, appKey, testDevices, extraInfo, debug, loadTimeout,
                   enableErrorReport, reportInterval, isIgnoreReady, isIgnoreBusy,
                   atadInfoParameters, showAtadInfoParameters, trackingRevenue)

}  // namespace MorvikGames::Config
