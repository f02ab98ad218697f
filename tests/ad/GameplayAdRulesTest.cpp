/*
 * Checks the rules that decide when finishing a level shows an ad, along with milestone tracking
 * and manual preloading. A level counter runs up to an interval, an ad is shown through the ad
 * manager, and the interval is then worked out again from the player's balance. The tests steer
 * the rules through static settings and hooks and read the outcome from the fake network's
 * journal, so initialisation must come before any counting.
 */
#include <gtest/gtest.h>

#include "ad/AdManager.h"
#include "ad/GameplayAdRules.h"
#include "ad/PuzzleADManager.h"
#include "engine/platform/Random.h"
#include "tests/ad/AdTestSupport.h"

namespace ad_test {
namespace {

class GameplayAdRulesTest : public AdWorld {
protected:
    void SetUp() override {
        FakeAdAdapter::Install({"alpha"});
        // A fixed seed makes the random choice between video and interstitial repeat from run to
        // run.
        engine::Random::Seed(7);
        UseConfig();
        AdManager::Instance()->InitAd({Entry("alpha")}, std::make_shared<IdiomConfig>());
        // The hook is static and captures this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        GameplayAdRules::getPlayerMoney = [this] { return balance; };
    }
    void TearDown() override { GameplayAdRules::getPlayerMoney = nullptr; }

    // Runs CPADCount and names the ad it showed ("" for none).
    std::string Count() {
        // Without the clear, an ad from an earlier level would be found again and reported for
        // this one. Other journal entries, such as readiness questions, are passed over.
        FakeAdAdapter::journal.clear();
        GameplayAdRules::CPADCount();
        for (const auto& call : FakeAdAdapter::journal) {
            if (call == "alpha: showInterstitial OverLevel") return "interstitial";
            if (call == "alpha: showReward OverLevel") return "video";
        }
        return "";
    }

    float balance = 10;
};

TEST_F(GameplayAdRulesTest, BelowTheThresholdEveryThirdLevelShowsAnInterstitial) {
    GameplayAdRules::UpdateCpLevelInterval();
    // Fatal, because the pattern below only holds for an interval of 3: ads on levels 3, 6 and 9,
    // and nothing between.
    ASSERT_EQ(GameplayConstants::cpLevelInterval, 3);
    std::vector<std::string> shown;
    for (int i = 1; i <= 9; ++i) shown.push_back(Count());
    EXPECT_EQ(shown, (std::vector<std::string>{"", "", "interstitial", "", "", "interstitial", "",
                                               "", "interstitial"}));
    EXPECT_EQ(log.CountOf("IntervalSHow"), 3);
}

TEST_F(GameplayAdRulesTest, BeforeTheConfigurationTheFirstLevelAlreadyShowsAnAd) {
    // UpdateCpLevelInterval has not run here, so the starting interval lets the first level
    // through. The ad itself then triggers the calculation that gives 3.
    EXPECT_EQ(Count(), "interstitial");
    EXPECT_EQ(GameplayConstants::cpLevelInterval, 3);  // recomputed after the ad
    EXPECT_EQ(GameplayConstants::currCPTime, 0);
}

TEST_F(GameplayAdRulesTest, FromTheThresholdOnEveryLevelAndSomeAreVideos) {
    balance = 120;
    GameplayConstants::probabilityInterval = 0.5f;
    GameplayAdRules::UpdateCpLevelInterval();
    EXPECT_EQ(GameplayConstants::cpLevelInterval, 1);
    int videos = 0, interstitials = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string ad = Count();
        videos += ad == "video";
        interstitials += ad == "interstitial";
    }
    // No level goes without an ad at interval 1. An even chance gives about 100 of each kind, so
    // the bound of 70 leaves wide room for the spread.
    EXPECT_EQ(videos + interstitials, 200);
    EXPECT_GT(videos, 70);
    EXPECT_GT(interstitials, 70);
}

TEST_F(GameplayAdRulesTest, TheIntervalFollowsTheBalanceAfterEachAd) {
    GameplayAdRules::UpdateCpLevelInterval();
    Count();
    Count();
    // Two of three levels are already counted. The third is still judged by the old interval of 3,
    // and only after its ad does the higher balance bring the interval down to 1.
    balance = 98;  // crosses the threshold before the ad
    EXPECT_EQ(Count(), "interstitial");
    EXPECT_EQ(GameplayConstants::cpLevelInterval, 1);
    // Either kind is accepted, as videos are possible from the threshold on.
    EXPECT_NE(Count(), "");
}

TEST_F(GameplayAdRulesTest, TheStoredBalanceCountsOnlyWithRedEnvelopesOn) {
    GameplayAdRules::getPlayerMoney = nullptr;
    engine::Settings::SetFloat("0PlayerMoney", 150);
    // With no hook set, the balance comes from stored settings, but the stored 150 is ignored
    // while red envelopes are off.
    EXPECT_FLOAT_EQ(GameplayAdRules::PlayerMoney(), 0);
    GameplayConstants::isOpenRedEnvelope = true;
    EXPECT_FLOAT_EQ(GameplayAdRules::PlayerMoney(), 150);
    // The key is the player id followed by "PlayerMoney", with "0" used while no id is stored.
    // Setting the id to 42 therefore switches from 150 to 3.5.
    engine::Settings::SetString("PlayerId", "42");
    engine::Settings::SetFloat("42PlayerMoney", 3.5f);
    EXPECT_FLOAT_EQ(GameplayAdRules::PlayerMoney(), 3.5f);
}

TEST_F(GameplayAdRulesTest, MilestonesAreSentOnceWhenNewAndOnlyWhenSwitchedOn) {
    GameplayAdRules::trackMLP(MLPKEY::mlp_game_start, false, std::nullopt);
    EXPECT_EQ(log.CountOf(Event("mlp_game_start")), 0);  // OpenMLP off

    UseConfig().OpenMLP = true;
    // With true as the second argument, the first send stores a 1 under the milestone's name and
    // the second call finds it and stays silent. With false, as further down, every call is sent.
    for (int i = 0; i < 2; ++i)
        GameplayAdRules::trackMLP(MLPKEY::mlp_new_user_shoot_5, true, {{{"level", "5"}}});
    EXPECT_EQ(log.CountOf(Event("mlp_new_user_shoot_5", R"({"level":"5"})")), 1);
    EXPECT_EQ(engine::Settings::GetInt("mlp_new_user_shoot_5"), 1);
    GameplayAdRules::trackMLP(MLPKEY::mlp_home_nusic, false, std::nullopt);
    GameplayAdRules::trackMLP(MLPKEY::mlp_home_nusic, false, std::nullopt);
    EXPECT_EQ(log.CountOf(Event("mlp_home_nusic")), 2);
}

TEST_F(GameplayAdRulesTest, ManualPreloadGoesThroughTheManager) {
    UseConfig();
    FakeAdAdapter::journal.clear();
    GameplayAdRules::preloadAD();  // manual loads not allowed
    EXPECT_TRUE(FakeAdAdapter::journal.empty());
    IdiomConfig allowed;
    allowed.openManualADLoad = true;
    AdManager::Instance()->InitAd({Entry("alpha")}, std::make_shared<IdiomConfig>(allowed));
    // Cleared after InitAd, so that loads made during initialisation are not mistaken for the
    // manual ones.
    FakeAdAdapter::journal.clear();
    GameplayAdRules::preloadAD();
    EXPECT_EQ(FakeAdAdapter::journal,
              (std::vector<std::string>{"alpha: preloadReward", "alpha: preloadInterstitial"}));
}

}  // namespace
}  // namespace ad_test
