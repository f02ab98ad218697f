/*
 * Checks the payment and streak rules of the daily record on their own, without a scene. A claim
 * for a day later than the last paid one succeeds, updates the streak and is stored at once, so a
 * record loaded afterwards agrees with the one in memory. Stored values that cannot be right are
 * logged and read as if absent.
 */
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "game/DailyRecord.h"
#include "tests/LogCapture.h"

using engine::Settings;

namespace {

class DailyRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closed first, then emptied, so that no values from an earlier test reach this one.
        Settings::Close();
        Settings::DeleteAll();
    }
    void TearDown() override { Settings::DeleteAll(); }
};

constexpr DailyDate kDay{2026, 12, 23};
// Counting in day numbers carries the offset over month and year ends: kDay plus 40 is 1 February
// 2027, and kDay minus 30 is 23 November 2026.
DailyDate Plus(const DailyDate& d, int days) {
    return DailyDate::FromDayNumber(d.DayNumber() + days);
}

TEST_F(DailyRecordTest, ADayPaysOnceAndAnEarlierDayNeverPays) {
    DailyRecord record = DailyRecord::Load();
    EXPECT_TRUE(record.CanReward(kDay));
    EXPECT_TRUE(record.Claim(kDay));
    EXPECT_FALSE(record.Claim(kDay));
    // The device's date set back: neither the day already paid nor any earlier one.
    EXPECT_FALSE(record.Claim(Plus(kDay, -1)));
    EXPECT_FALSE(record.Claim(Plus(kDay, -30)));
    EXPECT_EQ(Settings::GetInt(DailyRecord::kLastRewardedKey), 20261223);
    EXPECT_EQ(record.StreakOn(Plus(kDay, -1)), 1) << "setting the clock back keeps the streak";
    // And after a restart, the same.
    DailyRecord reloaded = DailyRecord::Load();
    // Read from the store alone, so this fails if Claim changed only the object in memory.
    EXPECT_FALSE(reloaded.CanReward(kDay));
    EXPECT_TRUE(reloaded.CanReward(Plus(kDay, 1)));
}

TEST_F(DailyRecordTest, StreakCountsConsecutiveDaysAndAMissedDayResetsIt) {
    struct Step {
        int day;            // days after kDay of the claim
        int streak;         // the streak after it
        int shownNextDay;   // as shown the day after the claim
        int shownTwoLater;  // as shown two days after: a whole day missed
    };
    // One record takes the claims in order. Days 0, 1 and 2 give 1, 2 and 3; day 4 skips a day and
    // gives 1, and day 5 gives 2. A streak is still shown the day after a claim, when it can be
    // continued, and reads 0 a day later.
    const Step steps[] = {
        {0, 1, 1, 0}, {1, 2, 2, 0},  {2, 3, 3, 0}, {4, 1, 1, 0},  // day 3 was missed
        {5, 2, 2, 0}, {40, 1, 1, 0},
    };
    DailyRecord record = DailyRecord::Load();
    for (const Step& s : steps) {
        const DailyDate day = Plus(kDay, s.day);
        ASSERT_TRUE(record.Claim(day)) << s.day;
        EXPECT_EQ(record.streak, s.streak) << s.day;
        EXPECT_EQ(record.StreakOn(day), s.streak) << s.day;
        EXPECT_EQ(record.StreakOn(Plus(day, 1)), s.shownNextDay) << s.day;
        EXPECT_EQ(record.StreakOn(Plus(day, 2)), s.shownTwoLater) << s.day;
        EXPECT_EQ(DailyRecord::Load().streak, s.streak) << "stored, day " << s.day;
    }
}

TEST_F(DailyRecordTest, BadStoredValuesAreLoggedAndReadAsNone) {
    struct Case {
        const char* name;
        void (*store)();
        bool rewardable;
        int streak;
    };
    // The first two leave no usable day, so kDay can be paid. In the third the day is valid and
    // equals kDay, so only the streak is dropped and the day stays paid.
    const Case cases[] = {
        {"not a day", [] { Settings::SetInt(DailyRecord::kLastRewardedKey, 20261340); }, true, 0},
        {"a text", [] { Settings::SetString(DailyRecord::kLastRewardedKey, "yesterday"); }, true,
         0},
        {"a negative streak",
         [] {
             Settings::SetInt(DailyRecord::kLastRewardedKey, 20261223);
             Settings::SetInt(DailyRecord::kStreakKey, -4);
         },
         false, 0},
    };
    for (const Case& c : cases) {
        Settings::DeleteAll();
        // An unrelated value, to show that a bad daily entry does not cost the player the rest of
        // the store.
        Settings::SetInt("num_coins", 1234);
        c.store();
        testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
        const DailyRecord record = DailyRecord::Load();
        // The prefix stops inside the key's name, so it matches a warning about either the day or
        // the streak.
        EXPECT_TRUE(log.HasPrefix("Daily board: the stored \"daily_", engine::LogLevel::Warning))
            << c.name;
        EXPECT_EQ(record.CanReward(kDay), c.rewardable) << c.name;
        EXPECT_EQ(record.StreakOn(kDay), c.streak) << c.name;
        EXPECT_EQ(Settings::GetInt("num_coins"), 1234) << c.name;
    }
}

}  // namespace
