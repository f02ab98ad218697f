#pragma once
// A calendar day (proleptic Gregorian), the unit the daily board and its reward count
// in. Plain value: compare, step by days, store as the integer yyyymmdd.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

struct DailyDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31, within the month

    // The day as yyyymmdd (20261223), the form it is stored in.
    int Key() const { return year * 10000 + month * 100 + day; }
    // The day read back from its stored form; nothing when it names no real day
    // (20260230, 0, a negative number).
    static std::optional<DailyDate> FromKey(int key);
    // "2026-12-23".
    std::string Text() const;

    // Days since 1970-01-01 (negative before it), so that consecutive days differ by 1.
    std::int64_t DayNumber() const;
    static DailyDate FromDayNumber(std::int64_t days);

    // The calendar day on the device's local clock at `secondsSince1970` (UTC).
    static DailyDate Local(std::int64_t secondsSince1970);

    bool IsValid() const;
    auto operator<=>(const DailyDate&) const = default;
};
