/*
 * Answers the wheel draw and the ranking requests for the player whom the request's device id
 * selects in the store. A draw changes that player inside one store update and then turns the
 * result into a reply; a ranking only reads. An unknown device or a day without turns left comes
 * back as a tip, while missing or wrong fields throw BadRequest.
 */
#include "tools/devserver/GameService.h"

#include <nlohmann/json.hpp>

#include "tools/devserver/RedPacketService.h"
#include "tools/devserver/WheelTurns.h"

namespace devserver {

namespace {

// Slices the wheel can land on, counted from 1. The 5 and 20 yuan slices (1 and 3)
// are shown but never drawn; 2 is the 0.5 yuan slice, 4 to 8 pay coins or hints.
constexpr int64_t kDrawnSlices[] = {2, 4, 5, 6, 7, 8};
constexpr int64_t kAvatars = 4;

}  // namespace

bool GameService::Serves(const std::string& route) {
    return route == "turntable/trigger/v2" || route == "rank";
}

Reply GameService::Handle(const std::string& route, const LinkRequest& r) {
    if (route == "rank") return Rank(r);
    return Turntable(r);
}

Reply GameService::Turntable(const LinkRequest& r) {
    const int64_t now = clock_();
    // Stays 0 when the update gives no turn, which works as a marker because the drawn slices
    // start at 2.
    int64_t area = 0;
    int64_t left = 0;
    const auto p = store_.Update(r.Udid(), now, [&](Player& p, std::optional<Withdrawal>&) {
        left = WheelTurnsLeft(p, now);
        if (left == 0) return;
        // The count belongs to one day: the first turn of a new day resets it to 0 before this
        // turn is added.
        if (p.wheelDay != DayOf(now)) {
            p.wheelDay = DayOf(now);
            p.wheelUsed = 0;
        }
        p.wheelUsed += 1;
        left -= 1;
        area = kDrawnSlices[random_.Range(0, std::size(kDrawnSlices))];
        if (area == 2) p.balanceCents += kWheelCashCents;
    });
    if (!p) return Reply::Tip("device not logged in");
    if (area == 0) return Reply::Tip("no wheel turns left today");
    nlohmann::json out = {
        {"areaID", area}, {"surplusTurntableNum", left}, {"sumCash", Yuan(p->balanceCents)}};
    return Reply::Json(out.dump());
}

nlohmann::json GameService::Ranking(int64_t rankType, int64_t selfId) {
    std::optional<int64_t> since;
    if (rankType == 2) since = WeekStartOf(clock_());
    const std::vector<RankRow> rows = store_.Ranking(since);
    nlohmann::json list = nlohmann::json::array();
    int64_t selfRank = 0;
    auto entry = [&](const RankRow& row) {
        return nlohmann::json{{"nickname", "玩家" + std::to_string(row.playerId)},
                              {"icon", std::to_string(row.playerId % kAvatars)},
                              {"param", static_cast<double>(row.levels)},
                              {"rankType", rankType}};
    };
    // Walks past the top rows too, because the player's rank may lie below them: at index 50 the
    // rank is 51 and that row becomes the 51st entry. A player without a row keeps rank 0.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].playerId == selfId) selfRank = static_cast<int64_t>(i) + 1;
        if (i < kRankRows) list.push_back(entry(rows[i]));
    }
    // The player always finds their own row, after the top rows when not among them.
    if (selfRank > static_cast<int64_t>(kRankRows))
        list.push_back(entry(rows[static_cast<size_t>(selfRank - 1)]));
    return nlohmann::json{{"selfRank", selfRank}, {"rankList", list}};
}

Reply GameService::Rank(const LinkRequest& r) {
    if (!r.Has("userID") || !r.Has("rankType"))
        throw BadRequest("body: \"userID\" and \"rankType\" are required");
    // Checked for its type only; the player ranked is the one the device header names.
    r.Integer("userID", 0);
    const int64_t rankType = r.Integer("rankType", 0);
    if (rankType != 1 && rankType != 2) throw BadRequest("field \"rankType\" must be 1 or 2");
    const auto p = store_.FindByUdid(r.Udid());
    if (!p) return Reply::Tip("device not logged in");
    return Reply::Json(Ranking(rankType, p->id).dump());
}

}  // namespace devserver
