/*
 * Checks the two number forms of a date: the key, which must reject days that do not exist, and
 * the day number, which must rise by one per day. Both are also turned back into dates, so an
 * error in either direction shows.
 */
#include <gtest/gtest.h>

#include "puzzle/DailyDate.h"

namespace {

TEST(DailyDateTest, StoredKeyReadsBackOnlyRealDays) {
    struct Case {
        int key;
        bool valid;
    };
    // A key is year, month and day written as decimal digits, so 20240229 is 2024-02-29. 2000 is a
    // leap year because 400 divides it, while 1900 is not.
    const Case cases[] = {
        {20261223, true},  {20240229, true},  {20000229, true},   {20230229, false},
        {19000229, false}, {20260230, false}, {20261301, false},  {20261200, false},
        {20260431, false}, {0, false},        {-20261223, false}, {99999999, false},
    };
    for (const Case& c : cases) {
        const auto day = DailyDate::FromKey(c.key);
        EXPECT_EQ(day.has_value(), c.valid) << c.key;
        if (day) {
            EXPECT_EQ(day->Key(), c.key);
        }
    }
}

TEST(DailyDateTest, DayNumbersAreConsecutiveAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ((DailyDate{1970, 1, 1}).DayNumber(), 0);
    EXPECT_EQ((DailyDate{1969, 12, 31}).DayNumber(), -1);
    // The difference is 2 because 2000-02-29 lies between; in 2100, which has no leap day, it is
    // 1.
    EXPECT_EQ((DailyDate{2000, 3, 1}).DayNumber() - (DailyDate{2000, 2, 28}).DayNumber(), 2);
    EXPECT_EQ((DailyDate{2100, 3, 1}).DayNumber() - (DailyDate{2100, 2, 28}).DayNumber(), 1);
    // Every day from 1999 to 2101 is the day before the next one, and reads back.
    DailyDate prev = DailyDate::FromDayNumber((DailyDate{1999, 1, 1}).DayNumber());
    for (std::int64_t n = prev.DayNumber() + 1; n < (DailyDate{2101, 1, 1}).DayNumber(); ++n) {
        const DailyDate d = DailyDate::FromDayNumber(n);
        ASSERT_TRUE(d.IsValid()) << n;
        ASSERT_LT(prev, d);
        ASSERT_EQ(d.DayNumber(), n);
        ASSERT_EQ(DailyDate::FromKey(d.Key()), d);
        prev = d;
    }
    EXPECT_EQ(DailyDate::FromDayNumber((DailyDate{2026, 12, 31}).DayNumber() + 1),
              (DailyDate{2027, 1, 1}));
    EXPECT_EQ((DailyDate{2026, 1, 5}).Text(), "2026-01-05");
}

}  // namespace
