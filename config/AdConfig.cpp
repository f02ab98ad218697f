/*
 * Cuts an ad network's comma-separated placement id strings into lists, with one splitter behind
 * both getters.
 */
#include "config/AdConfig.h"

namespace MorvikGames::Config {

std::vector<std::string> AdConfig::SplitIds(const std::string& ids) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = ids.find(',', start);
        if (comma == std::string::npos) {
            // After a trailing comma start equals the length and substr gives an empty piece: "a,"
            // becomes "a" and "".
            out.push_back(ids.substr(start));
            return out;
        }
        out.push_back(ids.substr(start, comma - start));
        start = comma + 1;
    }
}

std::vector<std::string> AdConfig::getInterstitialIDs() const {
    return SplitIds(interstitialID);
}

std::vector<std::string> AdConfig::getRewardIDs() const {
    return SplitIds(rewardID);
}

}  // namespace MorvikGames::Config
