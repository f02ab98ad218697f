#pragma once
// Wall-clock time for the services, injectable so tests can step days and weeks.
// Days and weeks follow the servers' time zone, UTC+8 (the game shows server times
// in it), so a day's wheel turns renew at midnight there.
#include <chrono>
#include <cstdint>
#include <functional>

namespace devserver {

using Clock = std::function<int64_t()>;  // milliseconds since 1970-01-01 UTC

inline int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr int64_t kDayMs = 24 * 3600 * 1000LL;
constexpr int64_t kZoneOffsetMs = 8 * 3600 * 1000LL;

// Day number (days since 1970-01-01 in UTC+8).
constexpr int64_t DayOf(int64_t ms) {
    return (ms + kZoneOffsetMs) / kDayMs;
}

// The instant the week holding `ms` began: Monday 00:00 in UTC+8.
constexpr int64_t WeekStartOf(int64_t ms) {
    const int64_t day = DayOf(ms);
    const int64_t sinceMonday = (day + 3) % 7;  // 1970-01-01 was a Thursday
    return (day - sinceMonday) * kDayMs - kZoneOffsetMs;
}

}  // namespace devserver
