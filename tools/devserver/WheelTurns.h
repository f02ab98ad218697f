#pragma once
// The lucky wheel's daily allowance, shared by the login reply and the wheel route.
#include <cstdint>

#include "tools/devserver/DevClock.h"
#include "tools/devserver/DevStore.h"

namespace devserver {

constexpr int64_t kWheelTurnsPerDay = 5;

// Turns the player has left on the day holding `nowMs`.
inline int64_t WheelTurnsLeft(const Player& p, int64_t nowMs) {
    if (p.wheelDay != DayOf(nowMs)) return kWheelTurnsPerDay;
    return p.wheelUsed >= kWheelTurnsPerDay ? 0 : kWheelTurnsPerDay - p.wheelUsed;
}

}  // namespace devserver
