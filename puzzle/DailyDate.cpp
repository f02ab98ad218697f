/*
 * Converts a day between its fields, the yyyymmdd key and a running day number. DayNumber and
 * FromDayNumber are inverses that count years from March, which puts the leap day last, so month
 * offsets need no leap case. Only FromKey rejects impossible days.
 */
#include "puzzle/DailyDate.h"

#include <cstdio>
#include <ctime>

namespace {

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

bool DailyDate::IsValid() const {
    // The month range is tested before DaysIn, which indexes its table with month - 1.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysIn(year, month);
}

std::optional<DailyDate> DailyDate::FromKey(int key) {
    if (key <= 0) return std::nullopt;
    // 20261223 splits into 2026, 202612 % 100 = 12, and 23.
    const DailyDate d{key / 10000, key / 100 % 100, key % 100};
    if (!d.IsValid()) return std::nullopt;
    return d;
}

std::string DailyDate::Text() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// Civil-from-days and days-from-civil over 400-year eras (exact for every
// proleptic Gregorian day, no table, no time zone).
std::int64_t DailyDate::DayNumber() const {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // The - 399 makes the division round down for negative years: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;  // March = 0
    // Days since 1 March: 1 April has mp = 1, so 155 / 5 + 1 - 1 = 31.
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DailyDate DailyDate::FromDayNumber(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Leap days are taken out before dividing: doe 1460, a 29 February, gives 1459 / 365 = 3 and
    // stays in year 3.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

DailyDate DailyDate::Local(std::int64_t secondsSince1970) {
    const std::time_t t = static_cast<std::time_t>(secondsSince1970);
    // Main thread only, so the shared result of localtime is safe here.
    if (const std::tm* local = std::localtime(&t))
        return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
    return FromDayNumber(secondsSince1970 / 86400);  // no zone data: the UTC day
}
