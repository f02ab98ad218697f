// The development configuration document the devserver serves: it loads through the
// game's own configuration records, passes the content compiler's checks, and
// switches on every feature the devserver stands in for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/AppConfig.h"
#include "config/GameConfigGroup.h"
#include "config/IdiomConfig.h"
#include "tools/contentc/PackedDocuments.h"
#include "tools/devserver/DevServerOptions.h"

namespace {

namespace fs = std::filesystem;
using MorvikGames::Config::GameConfigGroup;
using MorvikGames::Config::IdiomConfig;

// A missing file reads as empty text, so the first test asserts on the text before using it.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path kContent = fs::path(IDIOM_SOURCE_DIR) / "content";

TEST(DevConfigDocumentTest, LoadsAsTheGamesConfigurationWithEveryServiceOn) {
    const std::string text = Read(kContent / "devserver" / "GameConfig.json");
    ASSERT_FALSE(text.empty());
    // The checker works on the raw text, while the load below shows what the game's own records
    // make of it; the two can disagree, so both are tested.
    EXPECT_EQ(contentc::CheckGameConfig(text), contentc::Problems{});

    const auto group = engine::FromJson<GameConfigGroup<IdiomConfig>>(text);
    // With exactly one record, the switches tested below cannot be off in some other record of the
    // document.
    ASSERT_EQ(group.configs.size(), 1u);
    const IdiomConfig& c = group.configs[0];
    EXPECT_TRUE(c.redPacketConfig.isOpenRedEnvelope);
    EXPECT_TRUE(c.isOpenWheel);
    EXPECT_TRUE(c.isOpenRank);
    EXPECT_TRUE(c.shouldOpenDataTracker());
    EXPECT_TRUE(c.shouldOpenDataTrackerBase());
    EXPECT_TRUE(c.shouldOpenErrorReport());
    EXPECT_EQ(c.LevelFill, 100);
    // Upper bounds leave room to shorten these intervals in the document without touching the
    // test.
    EXPECT_LE(c.redPacketConfig.firstRedPacketInterval, 5.0f);
    EXPECT_LE(c.redPacketConfig.getRedPacketFailInterval, 10.0f);
    ASSERT_FALSE(c.adConfigs.empty());
    EXPECT_EQ(c.adConfigs.front().adID, "desktop");

    // Both server clients go to the devserver's packed address.
    const std::string base =
        "https://127.0.0.1:" + std::to_string(devserver::DevServerOptions::kDefaultPort) +
        "/redpacket";
    // The whole list is compared, so a second server address would fail too. The port comes from
    // the devserver's constant, so changing that without the document, or the reverse, fails here.
    EXPECT_EQ(c.redPacketConfig.redPacketServerUrl, std::vector<std::string>{base});
}

TEST(DevConfigDocumentTest, PackedBuildConfigurationFetchesFromTheDevserversAddress) {
    const std::string text = Read(kContent / "Configs" / "AppConfig.json");
    const auto app = engine::FromJson<MorvikGames::BuildTools::Config::AppConfig>(text);
    // With no entries the loop below would pass without having checked an address.
    ASSERT_FALSE(app.localizedConfigs.empty());
    const std::string prefix =
        "https://127.0.0.1:" + std::to_string(devserver::DevServerOptions::kDefaultPort) +
        "/config/";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
    // on a match, npos otherwise. What follows "/config/" is left open.
    for (const auto& l : app.localizedConfigs)
        EXPECT_EQ(l.configURL.rfind(prefix, 0), 0u) << l.configURL;
}

}  // namespace
