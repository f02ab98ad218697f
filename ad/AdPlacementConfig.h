#pragma once
// One named placement of a network, as the queue adapter spreads its loads.
#include <string>

namespace MorvikGames::ad {

enum class AdType { INTERSTITIAL = 0, REWARD_AD = 1 };

struct AdPlacementConfig {
    std::string adID;  // the network
    std::string placementID;
    AdType type = AdType::INTERSTITIAL;
};

struct AdPlacementInstance {
    AdPlacementConfig config;
    bool loaded = false;
    bool loading = false;
};

}  // namespace MorvikGames::ad
