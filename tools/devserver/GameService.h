#pragma once
// The game server: the lucky wheel's draw and the overall and weekly rankings. It
// shares the players of the red-envelope server (the game sends both the same
// device id) and ranks them by the "Level" events the collector stored.
#include <cstdint>
#include <string>

#include "tools/devserver/DevClock.h"
#include "tools/devserver/DevRandom.h"
#include "tools/devserver/DevStore.h"
#include "tools/devserver/LinkRequest.h"
#include "tools/devserver/Reply.h"

namespace devserver {

class GameService {
public:
    static constexpr int64_t kWheelCashCents = 50;  // the 0.5 yuan slice
    static constexpr size_t kRankRows = 50;

    GameService(DevStore& store, Clock clock, DevRandom& random)
        : store_(store), clock_(std::move(clock)), random_(random) {}

    static bool Serves(const std::string& route);
    Reply Handle(const std::string& route, const LinkRequest& request);

    // The ranking rows the game shows for `rankType` (1 overall, 2 weekly), with
    // the asking player's rank; used by the rank route and the status page.
    nlohmann::json Ranking(int64_t rankType, int64_t selfId);

private:
    Reply Turntable(const LinkRequest& r);
    Reply Rank(const LinkRequest& r);

    DevStore& store_;
    Clock clock_;
    DevRandom& random_;
};

}  // namespace devserver
