#pragma once
// The read-only status page served at "/": players with their balances and counters,
// the latest withdrawals, the latest reports and both rankings, as plain HTML.
#include <string>

#include "tools/devserver/DevStore.h"
#include "tools/devserver/GameService.h"

namespace devserver {

class StatusPage {
public:
    static constexpr int64_t kRows = 50;

    // `nowMs` decides the wheel turns left today.
    static std::string Render(DevStore& store, GameService& game, const std::string& caFile,
                              int64_t nowMs);
    // Text made safe to place in HTML content and attribute values.
    static std::string Escape(const std::string& text);
};

}  // namespace devserver
