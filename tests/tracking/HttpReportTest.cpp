#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/AppConfig.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Net.h"
#include "tests/support/net/RecordingServer.h"
#include "tests/tracking/ReportTestContent.h"
#include "tracking/EventReport.h"
#include "tracking/HttpReport.h"
#include "tracking/PrivacyConsent.h"

namespace {

using engine::Bytes;
using MorvikGames::Net::HttpReport;

Bytes Text(size_t length) {
    Bytes text(length);
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<std::uint8_t>('a' + i % 26);
    return text;
}

TEST(HttpReportTest, FrameHasTheShortFormBelow32764BytesAndTheLongFormFromThere) {
    struct Case {
        size_t length;
        size_t total;
        Bytes head;  // the frame's first bytes
        size_t textAt;
    };
    const Case cases[] = {
        {0, 4, {}, 0},
        {10, 14, {'a', 'b'}, 0},
        {32763, 32767, {'a'}, 0},
        {32764, 32772, {0, 0, 0, 0, 0x80, 0x04}, 6},
        {40000, 40008, {0, 0, 0, 0, 0x9C, 0x48}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const Bytes text = Text(c.length);
        const Bytes frame = HttpReport::Frame(text);
        ASSERT_EQ(frame.size(), c.total);
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), frame.begin()));
        EXPECT_TRUE(
            std::equal(text.begin(), text.end(), frame.begin() + static_cast<long>(c.textAt)));
        const size_t tail = c.total - c.textAt - c.length;
        EXPECT_EQ(tail, c.textAt == 0 ? 4u : 2u);
        for (size_t i = c.total - tail; i < c.total; ++i) EXPECT_EQ(frame[i], 0) << i;
    }
}

TEST(HttpReportTest, EventsArePostedFramedWithoutAContentType) {
    engine::Net::Init();
    MorvikGames::Tracking::PrivacyConsent::Give();
    const std::string dir = engine::test::MakeTempDir("http-report-test");
    {
        engine::test::TestPki pki(dir);
        net_test::RecordingServer server(pki);
        engine::HttpClient::SetCaFile(pki.CaFile());
        report_test::ReportContent content(server.Url("/event"), server.Url("/MusicError"));
        auto& events = MorvikGames::Net::EventReport::GetInstance();
        EXPECT_EQ(events.severUrl, server.Url("/event"));
        EXPECT_EQ(events.timeOut, 5000);
        events.SendEvent("0123456789");
        // The long form too, over the wire.
        const Bytes big = Text(40000);
        HttpReport::HttpPost(server.Url("/event"), big, 5000);
        engine::World world;
        ASSERT_TRUE(net_test::StepUntil(world, [&] { return server.Count() == 2; }));
        auto hits = server.Hits();
        std::sort(hits.begin(), hits.end(),
                  [](const auto& a, const auto& b) { return a.body.size() < b.body.size(); });
        EXPECT_EQ(hits[0].path, "/event");
        EXPECT_EQ(hits[0].body, std::string("0123456789") + std::string(4, '\0'));
        EXPECT_EQ(hits[0].contentType, "-");
        const Bytes frame = HttpReport::Frame(big);
        EXPECT_EQ(hits[1].body, std::string(frame.begin(), frame.end()));
        engine::HttpClient::SetCaFile("");
        engine::Net::Shutdown();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
