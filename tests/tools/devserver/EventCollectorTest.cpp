// The report collectors over HTTPS: what they store, in which order, and what they refuse.
#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/EventCollector.h"
#include "tools/devserver/ReportFrame.h"

namespace devserver_test {

using EventCollectorTest = DevServerFixture;

// The clock moves 5 ms between events, so the stored times show both the order and that the
// server's clock, not the real one, stamps each record.
TEST_F(EventCollectorTest, StoresEventsOfBothFramesInOrderIntact) {
    // The login ties android-1 to this player, and the events below are matched through that id.
    const int64_t player = Login("udid-1", "android-1")["id"];
    ASSERT_EQ(Event("EnterGame", {{"ScreenWidth", "1080"}}).status, 200);
    now_ += 5;
    // Long enough for the long frame form, and with text outside ASCII.
    const std::string big(40000, 'z');
    ASSERT_EQ(Event("Level", {{"levelId", "3"}, {"note", "成语" + big}}).status, 200);
    now_ += 5;
    // An empty Android ID leaves the block with just a package and channel, and no login event has
    // tied that pair to a player.
    ASSERT_EQ(Event("Base_Backstage", nlohmann::json::object(), "").status, 200);

    const auto stored = server_->Store().Reports(0, 10);
    // An assertion, so the indexing below cannot run past the end.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].name, "EnterGame");
    EXPECT_EQ(stored[1].name, "Level");
    EXPECT_EQ(stored[2].name, "Base_Backstage");
    EXPECT_EQ(stored[0].receivedMs, kStartMs);
    EXPECT_EQ(stored[1].receivedMs, kStartMs + 5);
    EXPECT_EQ(stored[0].device, "android-1");
    EXPECT_EQ(stored[0].playerId, player);  // through the login's Android ID
    EXPECT_EQ(stored[2].playerId, 0);       // a record naming no known device is still kept
    // Parsing the stored text and comparing the whole value proves that neither the length nor the
    // multi-byte characters were damaged.
    EXPECT_EQ(nlohmann::json::parse(stored[1].json)["parameters"]["note"], "成语" + big);
    for (const auto& r : stored) EXPECT_EQ(r.channel, "event");
}

TEST_F(EventCollectorTest, TiesRecordsWithoutDeviceIdsThroughTheLoginEvent) {
    // A desktop build reads no platform id: its blocks name only the package and channel.
    const int64_t player = Login("udid-desk")["id"];
    // This event arrives before anything ties its device to a player.
    ASSERT_EQ(Event("EnterGame", nlohmann::json::object(), "").status, 200);
    // The event's playerId, sent as text, ties the device to the player. It works backwards as
    // well: the EnterGame record stored earlier must also show this player below.
    ASSERT_EQ(Event("OnRedPacketLoginSuccess", {{"playerId", std::to_string(player)}}, "").status,
              200);
    ASSERT_EQ(Event("Level", {{"levelId", "2"}}, "").status, 200);
    // A block with no id and no package names no device at all.
    ASSERT_EQ(client_->Report("/event", R"({"eventName":"Bare","userInfo":{"idfa":""}})").status,
              200);
    const auto stored = server_->Store().Reports(0, 10);
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0].device, stored[2].device);
    // rfind with position 0 can match only at the start, so this is a prefix test: such devices
    // get a made-up id under a fixed prefix.
    EXPECT_EQ(stored[0].device.rfind(devserver::EventCollector::kIdlessDevicePrefix, 0), 0u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stored[i].playerId, player) << i;
    EXPECT_EQ(stored[3].device, "");
    EXPECT_EQ(stored[3].playerId, 0);
}

TEST_F(EventCollectorTest, StoresErrorReportsWithTheirDevice) {
    // The report is plain text with one "key:value" per line. The device comes from the UDID line,
    // while the IDFA and IMEI lines are empty.
    const std::string text =
        "APPIdentifier:cn.morvik.idiomcrossword\nAppVersion:1.0.0\nUDID:dev-42\nIDFA:\nIMEI:\n"
        "Time:2026/12/23 12:00:00\nErrorCondition:boom\nErrorStackTrace at Main\n";
    ASSERT_EQ(client_->Report("/MusicError", text).status, 200);
    const auto stored = server_->Store().Reports(0, 10);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].channel, "error");
    EXPECT_EQ(stored[0].name, "MusicError");
    EXPECT_EQ(stored[0].device, "dev-42");
    // The text is wrapped in a JSON object under "text", so error reports can be parsed like
    // events while keeping every line break.
    EXPECT_EQ(nlohmann::json::parse(stored[0].json)["text"], text);
}

TEST_F(EventCollectorTest, RefusesMalformedReportsWith400AndStoresNothing) {
    using devserver::ReportFrame;
    // Apart from the first, each body has a valid frame, so the refusal has to come from its
    // content. -1e4001 overflows a double, and the bytes ff and fe never occur in UTF-8.
    const std::pair<const char*, std::string> events[] = {
        {"no frame", R"({"eventName":"Level"})"},
        {"not JSON", ReportFrame::Encode("eventName=Level")},
        {"number out of range", ReportFrame::Encode(R"({"eventName":"Level","x":-1e4001})")},
        {"not an object", ReportFrame::Encode("[1,2]")},
        {"no event name", ReportFrame::Encode(R"({"parameters":{}})")},
        {"event name not text", ReportFrame::Encode(R"({"eventName":5})")},
        {"parameters not an object",
         ReportFrame::Encode(R"({"eventName":"Level","parameters":"x"})")},
        {"not UTF-8", ReportFrame::Encode("{\"eventName\":\"\xff\xfe\"}")},
    };
    for (const auto& [name, body] : events) {
        SCOPED_TRACE(name);
        // Raw sends the body without adding a frame, which the first case depends on.
        const auto r = client_->Raw("/event", {}, body);
        EXPECT_EQ(r.status, 400);
        EXPECT_NE(r.body.find("devserver: "), std::string::npos) << r.body;
    }
    EXPECT_EQ(client_->Raw("/MusicError", {}, "no frame").status, 400);
    // Error reports are plain text rather than JSON, yet they must still be valid UTF-8.
    EXPECT_EQ(client_->Raw("/MusicError", {}, ReportFrame::Encode("\xff bad")).status, 400);
    // Counted before the good event below, so zero covers the refusals of both collectors.
    EXPECT_EQ(server_->Store().ReportCount(), 0);
    // Refusals leave the collector serving.
    EXPECT_EQ(Event("EnterGame", nlohmann::json::object()).status, 200);
}

}  // namespace devserver_test
