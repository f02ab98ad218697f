#pragma once
// Configuration records declared beside the game configuration; no flow reads them.
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace MorvikGames::Config {

// One reward of an ad-reward list.
struct ADReward {
    int rewardType = 0;
    float rewardNum = 0;
    std::string rewardDesc;
};
ENGINE_JSON_RECORD(ADReward, rewardType, rewardNum, rewardDesc)

// One slice reward of a lucky-wheel list.
struct WheelReward {
    int rewardType = 0;
    float rewardNum = 0;
    std::string rewardDesc;
};
ENGINE_JSON_RECORD(WheelReward, rewardType, rewardNum, rewardDesc)

struct OtherConfiguration {
    // Qualified: the member shares its name with the record type.
    std::vector<::MorvikGames::Config::ADReward> ADReward;
    std::vector<WheelReward> WheelRewards;
};
ENGINE_JSON_RECORD(OtherConfiguration, ADReward, WheelRewards)

}  // namespace MorvikGames::Config
