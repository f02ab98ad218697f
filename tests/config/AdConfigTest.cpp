/*
 * Checks that the ad configuration splits its comma-separated ID strings without dropping or
 * trimming pieces, and that it survives a trip through JSON, with defaults filling absent keys and
 * a wrongly typed value throwing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AdConfig.h"

using MorvikGames::Config::AdConfig;
using Ids = std::vector<std::string>;

namespace {

TEST(AdConfig, SplitKeepsEveryPiece) {
    struct Case {
        const char* text;
        Ids pieces;
    };
    // An empty text still gives one empty piece, and a trailing comma adds one, so the piece count
    // is the comma count plus one.
    for (const auto& c :
         {Case{"a,b,,c", {"a", "b", "", "c"}}, Case{"", {""}}, Case{"one", {"one"}},
          Case{" a , b", {" a ", " b"}}, Case{",", {"", ""}}, Case{"a,", {"a", ""}}}) {
        AdConfig ad;
        ad.interstitialID = c.text;
        ad.rewardID = c.text;
        EXPECT_EQ(ad.getInterstitialIDs(), c.pieces) << c.text;
        EXPECT_EQ(ad.getRewardIDs(), c.pieces) << c.text;
    }
}

TEST(AdConfig, JsonRoundTripAndDefaults) {
    AdConfig ad = engine::FromJson<AdConfig>(R"({"adID": "max", "loadTimeout": 5, "x": 1})");
    EXPECT_EQ(ad.adID, "max");
    EXPECT_TRUE(ad.checkLoadTimeout());
    EXPECT_TRUE(ad.enableReenterAd);
    EXPECT_EQ(ad.reportInterval, 60);
    EXPECT_FALSE(AdConfig{}.checkLoadTimeout());

    AdConfig back = engine::FromJson<AdConfig>(engine::ToJson(ad));
    EXPECT_EQ(back.adID, "max");
    EXPECT_EQ(back.loadTimeout, 5);
    EXPECT_THROW(engine::FromJson<AdConfig>(R"({"loadTimeout": "five"})"), engine::JsonError);
}

}  // namespace
