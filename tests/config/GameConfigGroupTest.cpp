/*
 * Covers choosing a record from a configuration group and building such groups from JSON.
 * Selection tries the stored label first and falls back to a weighted draw, which GetConfigByDraw
 * exposes with the draw as an argument so that every outcome can be checked. The JSON tests pin
 * the field names and defaults that configuration documents rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/GameConfigGroup.h"
#include "config/IdiomConfig.h"
#include "config/OtherConfiguration.h"
#include "config/ServerGroup.h"

using MorvikGames::Config::GameConfigGroup;
using MorvikGames::Config::IdiomConfig;

namespace {

// Sets just the label and weight; the other fields keep their defaults. The order of the list
// matters, since the draw walks the records in that order.
GameConfigGroup<IdiomConfig> Group(std::initializer_list<std::pair<const char*, int>> groups) {
    GameConfigGroup<IdiomConfig> g;
    for (auto [label, ratio] : groups) {
        IdiomConfig c;
        c.userLabel = label;
        c.labelRatio = ratio;
        g.configs.push_back(c);
    }
    return g;
}

TEST(GameConfigGroup, StoredLabelWinsExactly) {
    // UserB has weight 0, so no draw can select it: getting it back proves that the stored label
    // bypasses the weights.
    auto g = Group({{"UserA", 100}, {"UserB", 0}});
    EXPECT_EQ(g.GetConfigByLabel("UserB")->userLabel, "UserB");
    EXPECT_EQ(g.GetConfigByLabel("UserA")->userLabel, "UserA");
    // A label in other letter case is not a match: the draw decides (all weight on A).
    EXPECT_EQ(g.GetConfigByLabel("userb")->userLabel, "UserA");
}

TEST(GameConfigGroup, DrawPicksByRunningSum) {
    // The running sums are 30 and 100, and a record wins when the draw is below its sum. Draw 29
    // gives UserA and draw 30 gives UserB.
    auto split = Group({{"UserA", 30}, {"UserB", 70}});
    for (int draw = 0; draw < 100; ++draw)
        EXPECT_EQ(split.GetConfigByDraw(draw)->userLabel, draw < 30 ? "UserA" : "UserB") << draw;

    // Weights need not add up to 100. The sums here are 20 and 40, so draws 40 to 99 match nothing
    // and fall back to the first record, giving UserA 80 of the 100 draws.
    auto small = Group({{"UserA", 20}, {"UserB", 20}});
    for (int draw = 0; draw < 100; ++draw)
        EXPECT_EQ(small.GetConfigByDraw(draw)->userLabel,
                  draw >= 20 && draw < 40 ? "UserB" : "UserA")
            << draw;

    // An empty group has no first record to fall back to, so callers must expect null.
    EXPECT_EQ(GameConfigGroup<IdiomConfig>{}.GetConfigByDraw(0), nullptr);
    EXPECT_EQ(GameConfigGroup<IdiomConfig>{}.GetConfigByLabel("UserA"), nullptr);
}

TEST(GameConfigGroup, DocumentMapsEveryLevelOfTheRecord) {
    auto g = engine::FromJson<GameConfigGroup<IdiomConfig>>(R"({
        "configs": [{
            "userLabel": "UserB", "labelRatio": 40, "openErrorReport": true,
            "atadInfoParameters": ["p1", "p2"],
            "redPacketConfig": {"isOpenRedEnvelope": true, "redPacketServerUrl": ["u1", "u2"],
                                 "getRedPacketWaitInterval": 7.5},
            "adConfigs": [{"adID": "max", "interstitialID": "a,b,,c"}],
            "MaxLives": 30, "thresholdInterval": 50, "LevelFill": 80, "isOpenRank": false,
            "notAField": [1, 2, 3]
        }, {}],
        "enableConfigLoader": true
    })");
    // Stops the test here on a wrong count, because the indexing below would read past the end.
    ASSERT_EQ(g.configs.size(), 2u);
    const IdiomConfig& b = g.configs[0];
    EXPECT_EQ(b.getUserLabel(), "UserB");
    EXPECT_EQ(b.getLabelRatio(), 40);
    EXPECT_TRUE(b.shouldOpenErrorReport());
    EXPECT_EQ(b.getAtadInfoParameters(), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(b.redPacketConfig.isOpenRedEnvelope);
    EXPECT_EQ(b.redPacketConfig.redPacketServerUrl.size(), 2u);
    EXPECT_FLOAT_EQ(b.redPacketConfig.getRedPacketWaitInterval, 7.5f);
    EXPECT_TRUE(b.redPacketConfig.isForceOpenRed);  // nested default kept
    ASSERT_EQ(b.adConfigs.size(), 1u);
    // Splitting "a,b,,c" keeps the empty piece between the two commas, hence four entries.
    EXPECT_EQ(b.adConfigs[0].getInterstitialIDs().size(), 4u);
    EXPECT_EQ(b.MaxLives, 30);
    EXPECT_FLOAT_EQ(b.thresholdInterval, 50);
    EXPECT_EQ(b.LevelFill, 80);
    EXPECT_FALSE(b.isOpenRank);
    EXPECT_TRUE(g.enableConfigLoader);
    // The key is absent from the document, so the default of 3 applies.
    EXPECT_FLOAT_EQ(g.configLoaderTimeout, 3);

    // The empty record holds every default, including a red-envelope part that is off.
    const IdiomConfig& d = g.configs[1];
    EXPECT_EQ(d.userLabel, "UserA");
    EXPECT_EQ(d.labelRatio, 100);
    EXPECT_EQ(d.adLoadInterval, 4);
    EXPECT_FALSE(d.redPacketConfig.isOpenRedEnvelope);
    EXPECT_TRUE(d.adConfigs.empty());
    EXPECT_EQ(d.MaxLives, 20);
    EXPECT_FLOAT_EQ(d.probabilityInterval, 0.5f);
    EXPECT_EQ(d.cpThresholdLevelIntervalMax, 3);
    EXPECT_EQ(d.cpThresholdLevelIntervalMin, 1);
    EXPECT_EQ(d.triggerTrackingIONeedRewardAdNum, 2);
    EXPECT_TRUE(d.isOpenRank);

    // A known field of the wrong type fails the whole document, unlike the unknown key above,
    // which is skipped.
    EXPECT_THROW(
        engine::FromJson<GameConfigGroup<IdiomConfig>>(R"({"configs": [{"MaxLives": "x"}]})"),
        engine::JsonError);
    EXPECT_THROW(engine::FromJson<GameConfigGroup<IdiomConfig>>(R"({"configs": {}})"),
                 engine::JsonError);
}

TEST(GameConfigGroup, SideRecordsMapByFieldName) {
    auto other = engine::FromJson<MorvikGames::Config::OtherConfiguration>(
        R"({"ADReward": [{"rewardType": 1, "rewardNum": 2.5}], "WheelRewards": [{}, {}]})");
    ASSERT_EQ(other.ADReward.size(), 1u);
    EXPECT_FLOAT_EQ(other.ADReward[0].rewardNum, 2.5f);
    // Empty objects still count as entries, filled with defaults.
    EXPECT_EQ(other.WheelRewards.size(), 2u);
    auto group = engine::FromJson<MorvikGames::Config::ServerGroup>(R"({"urls": ["a", "b"]})");
    EXPECT_EQ(group.urls.size(), 2u);
}

}  // namespace
