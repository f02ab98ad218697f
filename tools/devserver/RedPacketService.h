#pragma once
// The red-envelope server: login, the envelope check, opening an envelope,
// withdrawal and the last withdrawal's record, with the state of each player kept in
// the store. The server decides everything the game shows: whether an envelope is
// granted, its amount and whether a withdrawal goes through.
#include <cstdint>
#include <string>

#include "tools/devserver/DevClock.h"
#include "tools/devserver/DevRandom.h"
#include "tools/devserver/DevStore.h"
#include "tools/devserver/LinkRequest.h"
#include "tools/devserver/Reply.h"

namespace devserver {

class RedPacketService {
public:
    static constexpr int64_t kCashLimitCents = 3000;  // withdrawals from 30 yuan
    static constexpr int64_t kGrantPercent = 75;      // chance an envelope check grants one
    // Once this little is left below the limit, the next envelope fills the gap, so a
    // developer can reach a withdrawal in a sitting.
    static constexpr int64_t kLastStepCents = 100;

    RedPacketService(DevStore& store, Clock clock, DevRandom& random)
        : store_(store), clock_(std::move(clock)), random_(random) {}

    // True for the routes this service answers ("login/v2", "cash/v2", ...).
    static bool Serves(const std::string& route);
    Reply Handle(const std::string& route, const LinkRequest& request);

    // The amount of the next envelope for a balance: a random share of what is left
    // below the limit, so envelopes shrink as the balance nears it.
    int64_t EnvelopeCents(int64_t balanceCents);

private:
    Reply Login(const LinkRequest& r);
    Reply LookAd(const LinkRequest& r);
    Reply Cash(const LinkRequest& r);
    Reply CashTrigger(const LinkRequest& r);
    Reply CashRecord(const LinkRequest& r);

    DevStore& store_;
    Clock clock_;
    DevRandom& random_;
};

// Yuan as the game reads them, from whole cents.
inline double Yuan(int64_t cents) {
    return static_cast<double>(cents) / 100.0;
}

}  // namespace devserver
