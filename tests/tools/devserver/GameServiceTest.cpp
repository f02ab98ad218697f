// The game-server routes over HTTPS: the wheel's daily turns and the rankings built
// from the collector's level events.
#include <set>

#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/DevClock.h"
#include "tools/devserver/GameService.h"

namespace devserver_test {

using GameServiceTest = DevServerFixture;

namespace {

// An explicit object, because a default-constructed value is null and would be sent as "null"
// instead of "{}".
const nlohmann::json kEmpty = nlohmann::json::object();

}  // namespace

// The test keeps its own running balance from the slices drawn and compares it with the server's
// after each turn.
TEST_F(GameServiceTest, WheelDrawsPayingSlicesForFiveTurnsADay) {
    Login();
    double balance = 0;
    std::set<int64_t> seen;
    for (int turn = 1; turn <= 5; ++turn) {
        const auto r = Link("turntable/trigger/v2", kEmpty);
        ASSERT_EQ(r.status, 200) << r.body;
        const nlohmann::json j = r.Json();
        const int64_t area = j["areaID"];
        seen.insert(area);
        // Slices 1 and 3 (5 and 20 yuan) are never drawn.
        EXPECT_TRUE(area == 2 || (area >= 4 && area <= 8)) << area;
        // Only slice 2 adds cash, half a yuan; slices 4 to 8 leave the balance alone. Draws of 2,
        // 5, 2 would give 0.5, 0.5 and 1.0.
        if (area == 2) balance += 0.5;
        EXPECT_EQ(j["surplusTurntableNum"], 5 - turn);
        EXPECT_NEAR(j["sumCash"].get<double>(), balance, 1e-9);
    }
    // The sixth turn is dropped by the game ("TIP:"), and counts nothing.
    EXPECT_EQ(Link("turntable/trigger/v2", kEmpty).body.rfind("TIP:", 0), 0u);
    // Both logins show that the refused turn neither took the count below zero nor changed the
    // balance.
    EXPECT_EQ(Login()["surplusTurntableNum"], 0);
    EXPECT_NEAR(Login()["sumCash"].get<double>(), balance, 1e-9);

    // Just before and just after midnight in the servers' zone.
    const int64_t midnight =
        (devserver::DayOf(now_) + 1) * devserver::kDayMs - devserver::kZoneOffsetMs;
    // The start time falls on day 20810 in UTC+8, so midnight is the start of day 20811 less eight
    // hours, 1798041600000. One millisecond earlier the old day's turns still count as spent.
    now_ = midnight - 1;
    EXPECT_EQ(Login()["surplusTurntableNum"], 0);
    now_ = midnight;
    // A login alone shows the full five again, before any turn is taken on the new day.
    EXPECT_EQ(Login()["surplusTurntableNum"], 5);
    EXPECT_EQ(Link("turntable/trigger/v2", kEmpty).Json()["surplusTurntableNum"], 4);
}

// Three players cover the ways a score can arise: a device known from login, one tied later by an
// event, and one without a usable level.
TEST_F(GameServiceTest, RanksPlayersByTheLevelsTheirDevicesReported) {
    const int64_t a = Login("udid-a", "android-a")["id"];
    const int64_t b = Login("udid-b")["id"];  // no Android ID: tied by the login event
    const int64_t c = Login("udid-c", "android-c")["id"];
    for (int level = 1; level <= 6; ++level)
        Event("Level", {{"levelId", std::to_string(level)}}, "android-a");
    // Without this event the levels from android-b would belong to no player, since that login
    // sent no Android ID.
    Event("OnRedPacketLoginSuccess", {{"playerId", std::to_string(b)}}, "android-b");
    for (int level = 1; level <= 3; ++level)
        Event("Level", {{"levelId", std::to_string(level)}}, "android-b");
    Event("Level", {{"levelId", "oops"}}, "android-c");  // not a level number: ignored

    const auto r = Link("rank", {{"userID", b}, {"rankType", 1}}, "udid-b");
    ASSERT_EQ(r.status, 200) << r.body;
    const nlohmann::json j = r.Json();
    // Ranks count from 1: five levels passed, then two, then none, which puts this player second.
    EXPECT_EQ(j["selfRank"], 2);
    const nlohmann::json& list = j["rankList"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["nickname"], "玩家" + std::to_string(a));
    EXPECT_EQ(list[0]["param"], 5.0);  // level 6 loaded: five passed
    EXPECT_EQ(list[1]["param"], 2.0);
    EXPECT_EQ(list[2]["nickname"], "玩家" + std::to_string(c));
    // A player without a valid level still gets a row, with zero.
    EXPECT_EQ(list[2]["param"], 0.0);
    for (const auto& row : list) {
        EXPECT_EQ(row["rankType"], 1);
        EXPECT_TRUE(row["icon"].is_string());
    }
}

TEST_F(GameServiceTest, WeeklyRankingCountsOnlyThisWeeksLevels) {
    Login("udid-a", "android-a");
    const int64_t b = Login("udid-b", "android-b")["id"];
    const int64_t weekStart = devserver::WeekStartOf(now_);
    // The clock goes back to the last millisecond before the week starts, so these ten levels fall
    // outside the weekly ranking but inside the overall one.
    now_ = weekStart - 1;  // last week, Sunday night
    for (int level = 1; level <= 10; ++level)
        Event("Level", {{"levelId", std::to_string(level)}}, "android-a");
    now_ = weekStart;
    for (int level = 1; level <= 3; ++level)
        Event("Level", {{"levelId", std::to_string(level)}}, "android-b");
    Event("Level", {{"levelId", "3"}}, "android-b");  // a replay counts once

    const nlohmann::json weekly = Link("rank", {{"userID", b}, {"rankType", 2}}, "udid-b").Json();
    // Player a leads overall with 10 - 1 = 9 levels passed but has none this week, so b's 3 - 1 =
    // 2 comes first and a follows with 0.
    EXPECT_EQ(weekly["selfRank"], 1);
    EXPECT_EQ(weekly["rankList"][0]["param"], 2.0);
    EXPECT_EQ(weekly["rankList"][1]["param"], 0.0);
    const nlohmann::json overall = Link("rank", {{"userID", b}, {"rankType", 1}}, "udid-b").Json();
    EXPECT_EQ(overall["selfRank"], 2);
    EXPECT_EQ(overall["rankList"][0]["param"], 9.0);
}

TEST_F(GameServiceTest, APlayerBelowTheTopRowsStillFindsTheirOwnRow) {
    // One player more than the table has rows, each with level 2 loaded and so one passed, fills
    // the table and leaves one over.
    const size_t others = devserver::GameService::kRankRows + 1;
    for (size_t i = 0; i < others; ++i) {
        const std::string id = std::to_string(i);
        Login("udid-" + id, "android-" + id);
        Event("Level", {{"levelId", "2"}}, "android-" + id);
    }
    // This player reports no level and so ranks below all the others.
    const int64_t self = Login("udid-last")["id"];
    const nlohmann::json j = Link("rank", {{"userID", self}, {"rankType", 1}}, "udid-last").Json();
    EXPECT_EQ(j["selfRank"], static_cast<int64_t>(others) + 1);
    // The list is the top kRankRows rows plus the player's own row at the end; the other player
    // who missed the top is left out.
    ASSERT_EQ(j["rankList"].size(), devserver::GameService::kRankRows + 1);
    EXPECT_EQ(j["rankList"].back()["nickname"], "玩家" + std::to_string(self));
}

TEST_F(GameServiceTest, AnswersAnUnknownDeviceWithADroppedTip) {
    // No login was made for this device, and the wheel must not create a player for it; the reply
    // is a "TIP:" text instead of JSON.
    EXPECT_EQ(Link("turntable/trigger/v2", kEmpty, "stranger").body.rfind("TIP:", 0), 0u);
    EXPECT_EQ(
        Link("rank", {{"userID", 32091180}, {"rankType", 1}}, "stranger").body.rfind("TIP:", 0),
        0u);
}

}  // namespace devserver_test
