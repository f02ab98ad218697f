#pragma once
// The game's rules for ads in play, over the ad values kept with the other rule
// values (GameplayConstants): the level-end ad, the manual preload and milestone
// events.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ad/MLPKEY.h"

class GameplayAdRules {
public:
    // The player's cash balance. Filled by the red-envelope feature; while empty, the
    // stored balance is read (0 while red envelopes are off).
    static inline std::function<float()> getPlayerMoney;
    static float PlayerMoney();

    // Recomputes GameplayConstants::cpLevelInterval from the balance.
    static void UpdateCpLevelInterval();
    // Counts one finished level and shows the level-end ad when it is due.
    static void CPADCount();
    // One manual preload of both kinds; the ad manager's errors are logged and rethrown.
    static void preloadAD();
    // Sends a milestone event (once per install when `isNew`); never throws.
    static void trackMLP(MLPKEY eventKey, bool isNew,
                         const std::optional<std::map<std::string, std::string>>& parameters);

    static constexpr const char* kLevelEndPosition = "OverLevel";
};
