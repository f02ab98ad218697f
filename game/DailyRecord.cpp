/*
 * Decides whether a day's board still pays and how long the streak is, and mirrors both values in
 * the settings store. Load rebuilds the record, and Claim is the one place that writes it back.
 */
#include "game/DailyRecord.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

using engine::Settings;

DailyRecord DailyRecord::Load() {
    DailyRecord record;
    if (Settings::HasKey(kLastRewardedKey)) {
        const int key = Settings::GetInt(kLastRewardedKey, -1);
        record.lastRewarded = DailyDate::FromKey(key);
        if (!record.lastRewarded) {
            engine::Log::Warning(std::string("Daily board: the stored \"") + kLastRewardedKey +
                                 "\" is not a day (" + std::to_string(key) +
                                 "); read as no day rewarded yet");
            // A streak means nothing without the day it ends on, so it stays 0 here.
            return record;
        }
    }
    if (Settings::HasKey(kStreakKey)) {
        const int streak = Settings::GetInt(kStreakKey, -1);
        if (streak < 0) {
            engine::Log::Warning(std::string("Daily board: the stored \"") + kStreakKey +
                                 "\" is not a count (" + std::to_string(streak) + "); read as 0");
        } else if (record.lastRewarded) {
            record.streak = streak;
        }
    }
    return record;
}

bool DailyRecord::CanReward(const DailyDate& day) const {
    return !lastRewarded || day > *lastRewarded;
}

int DailyRecord::StreakOn(const DailyDate& today) const {
    if (!lastRewarded) return 0;
    // A date set back reads the streak as it stood on the last rewarded day.
    return today.DayNumber() - lastRewarded->DayNumber() <= 1 ? streak : 0;
}

bool DailyRecord::Claim(const DailyDate& day) {
    if (!CanReward(day)) return false;
    // Must be worked out before lastRewarded is overwritten. If day number 100 was rewarded with a
    // streak of 4, claiming 101 makes it 5, while claiming 103 restarts it at 1. CanReward has
    // already turned away the same or an earlier day.
    const bool nextDay = lastRewarded && day.DayNumber() - lastRewarded->DayNumber() == 1;
    streak = nextDay ? streak + 1 : 1;
    lastRewarded = day;
    Settings::SetInt(kLastRewardedKey, day.Key());
    Settings::SetInt(kStreakKey, streak);
    return true;
}
