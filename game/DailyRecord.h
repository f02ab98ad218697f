#pragma once
// What the settings store keeps of the daily board: the last day whose board paid its
// reward and the streak of consecutive rewarded days that ends on it.
//
// A reward is due only for a day later than the last rewarded one. Setting the
// device's date back therefore gives the board to play but no second reward for a day
// already paid, and no reward for an earlier day either (it cannot be told apart from
// a replay); the player's streak is kept through it.
#include <optional>

#include "puzzle/DailyDate.h"

class DailyRecord {
public:
    static constexpr const char* kLastRewardedKey = "daily_last_rewarded";  // yyyymmdd
    static constexpr const char* kStreakKey = "daily_streak";

    std::optional<DailyDate> lastRewarded;
    int streak = 0;  // consecutive rewarded days ending on lastRewarded

    // Reads the record. A stored value that is no day or no count is logged and read as
    // none (it stays stored until the next reward replaces it).
    static DailyRecord Load();

    // True when the board of `day` still pays its reward.
    bool CanReward(const DailyDate& day) const;
    // The streak as the player sees it on `today`: 0 once a whole day was missed.
    int StreakOn(const DailyDate& today) const;
    // Records the reward of `day` in the store and extends or restarts the streak;
    // false, storing nothing, when the day does not pay (CanReward).
    bool Claim(const DailyDate& day);
};
