/*
 * Flies coins from a cell to a counter and checks when they land, what each landing adds and which
 * coin objects are used again. The fixture builds a canvas with the counter, the number text, the
 * coin template and the manager, and beside it the sound and effect managers that a landing calls
 * on. One frame runs the Start hooks, then the clock goes back to zero so that tests can name
 * absolute times through RunTo. The landed total is a global, so SetUp resets it before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FxFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleBurst.h"
#include "fx/EffectHandler.h"
#include "fx/EffectManager.h"
#include "fx/GoldMoveManager.h"
#include "fx/SoundManager.h"
#include "config/GameplayConstants.h"

namespace {

class GoldMoveManagerTest : public fxtest::FxFixture {
protected:
    void SetUp() override {
        GameplayConstants::levelGoldNum = 0;
        engine::GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();

        engine::GameObject* counter = world.CreateGameObject("Counter", canvas);
        counter->transform().localPosition = {-400, 850, 0};
        engine::GameObject* number = world.CreateGameObject("GoldNum", canvas);
        engine::GameObject* coinTemplate = world.CreateGameObject("GoldTemplate", canvas);
        coinTemplate->transform().sizeDelta = {90, 72};
        auto* coinImage = coinTemplate->AddComponent<engine::Image>();
        coinImage->SetSprite(
            std::make_shared<engine::Sprite>("Art/Coin", engine::Vector2{100, 80}));
        coinTemplate->SetActive(false);

        engine::GameObject* holder = world.CreateGameObject("GoldMove", canvas);
        // The same place as the counter, so an explosion at the manager's local zero appears where
        // the coins land.
        holder->transform().localPosition = {-400, 850, 0};
        gold = holder->AddComponent<GoldMoveManager>();
        gold->gold = coinImage;
        gold->goldNum = number->AddComponent<engine::Text>();
        gold->redPos = counter;

        cell = world.CreateGameObject("Cell", canvas);
        cell->transform().localPosition = {100, -300, 0};

        engine::GameObject* sound = world.CreateGameObject("Sound");
        // The sound manager takes its players from the pool on the same object, so the pool needs
        // its factory before the first landing plays a clip.
        sound->AddComponent<ObjectPool>()->objectTemplate = &SoundManager::MakePlayer;
        sound->AddComponent<SoundManager>()->sounds = {Clip("ReceiveGold", 0.3f)};

        effects = world.CreateGameObject("Effects")->AddComponent<EffectManager>();
        effects->effects = {
            {EffectManager::kGoldExplode, [](engine::World& w, engine::GameObject* p) {
                 engine::GameObject* go = w.CreateGameObject("x", p);
                 go->SetActive(false);
                 go->AddComponent<engine::ParticleBurst>()->lifetimeMax = 0.2f;
                 go->AddComponent<EffectHandler>();
                 return go;
             }}};

        Run(0.01f);  // first frame: Start hooks
        world.time().time = 0;
    }

    // Landed coins stay in golds with their object switched off, so the active ones are those in
    // flight.
    int ActiveCoins() const {
        return static_cast<int>(std::count_if(gold->golds.begin(), gold->golds.end(), [](auto& c) {
            return c->gameObject()->activeSelf();
        }));
    }
    // Looks at active direct children only; an explosion that has ended is switched off and goes
    // back under the effect manager.
    int ExplosionsUnderManager() const {
        int n = 0;
        for (engine::GameObject* child : gold->gameObject()->children())
            n += child->name == EffectManager::kGoldExplode && child->activeSelf();
        return n;
    }
    // Runs until `t` seconds after the flight started (SetUp zeroed the clock).
    void RunTo(double t) {
        while (world.time().time < t - 1e-6) world.Step(0.01f);
    }

    GoldMoveManager* gold = nullptr;
    EffectManager* effects = nullptr;
    engine::GameObject* cell = nullptr;
    int landings = 0;
    // The callback captures this, so it may only run while the fixture is alive.
    std::function<void()> Count() {
        return [this] { ++landings; };
    }
};

TEST_F(GoldMoveManagerTest, FlightLandsFourCoinsOneTenthApartAfterTheirFlightTime) {
    gold->GoldMove(cell, Count());
    // (time, coins landed): coin k launches at 0.1 k s and flies 1.0 s.
    const std::pair<double, int> steps[] = {{1.08, 0}, {1.14, 1}, {1.24, 2},
                                            {1.34, 3}, {1.44, 4}, {3.0, 4}};
    // Here k runs from 1 to 4, which makes the landings due at 1.1, 1.2, 1.3 and 1.4 s. Each check
    // from 1.14 on comes 0.04 s after one of them, 1.08 comes just before the first, and 3.0 shows
    // that no fifth coin follows.
    for (auto [t, landed] : steps) {
        RunTo(t);
        EXPECT_EQ(GameplayConstants::levelGoldNum, landed) << "at " << t << " s";
        // The callback runs once for each coin, not once for the flight, so it keeps pace with the
        // total.
        EXPECT_EQ(landings, landed) << "at " << t << " s";
        EXPECT_EQ(audio->Plays("ReceiveGold"), landed) << "at " << t << " s";
    }
    EXPECT_EQ(gold->goldNum->text, "4");
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(GoldMoveManagerTest, OnlyTheFourthLandingBurstsGoldExplodeAtTheManager) {
    gold->GoldMove(cell);
    // The third coin is due at 1.3 s and the fourth at 1.4 s, so the two checks sit on either side
    // of the landing that bursts.
    RunTo(1.34);
    EXPECT_EQ(GameplayConstants::levelGoldNum, 3);
    EXPECT_EQ(ExplosionsUnderManager(), 0);
    RunTo(1.44);
    ASSERT_EQ(ExplosionsUnderManager(), 1);
    for (engine::GameObject* child : gold->gameObject()->children())
        if (child->name == EffectManager::kGoldExplode) {
            EXPECT_EQ(child->transform().localPosition, engine::Vector3::Zero());
        }
}

TEST_F(GoldMoveManagerTest, OverlappingFlightsShareCoinsAndLaterFlightsMakeNoNewOnes) {
    gold->GoldMove(cell);
    RunTo(0.05);
    // Started at 0.05 s, the second flight launches its coins from 0.15 to 0.45 s, and the first
    // coin of all lands at 1.1 s. In between all eight are in the air, so none can be reused and
    // eight objects are needed.
    gold->GoldMove(cell);
    int most = 0;
    while (world.time().time < 3.0) {
        world.Step(0.01f);
        most = std::max(most, ActiveCoins());
    }
    EXPECT_EQ(most, 8);
    EXPECT_EQ(GameplayConstants::levelGoldNum, 8);
    EXPECT_EQ(gold->golds.size(), 8u);

    // Eight idle coins are waiting by now, so the total grows by four to 12 while golds keeps its
    // size.
    gold->GoldMove(cell);
    RunTo(5.0);
    EXPECT_EQ(gold->golds.size(), 8u);
    EXPECT_EQ(GameplayConstants::levelGoldNum, 12);
}

TEST_F(GoldMoveManagerTest, CoinStartsAtTheCellAndBendsUpAndLeftOfTheStraightLine) {
    gold->GoldMove(cell);
    // Only the coin launched at 0.1 s exists yet. It is 0.02 s into its flight and so still within
    // 5 units of the cell.
    RunTo(0.12);
    ASSERT_EQ(gold->golds.size(), 1u);
    engine::GameObject* coin = gold->golds[0]->gameObject();
    EXPECT_EQ(coin->parent(), gold->gameObject());
    const engine::Vector3 start = cell->transform().position();
    EXPECT_LT(engine::Vector3::Distance(coin->transform().position(), start), 5.0f);

    RunTo(0.22);
    EXPECT_LT(coin->transform().localScale.x, 0.5f);  // turning over as it flies

    RunTo(0.6);
    const engine::Vector3 end = gold->redPos->transform().position();
    const engine::Vector3 p = coin->transform().position();
    // Cross product of the line from start to end with the offset of the coin from the start. A
    // straight flight would give about 0, and a positive value puts the coin on the left as seen
    // along the flight. In canvas units the line is (-500, 1150), so an offset of (-2, 2) gives
    // -500 * 2 - 1150 * -2 = 1300.
    const float side = (end.x - start.x) * (p.y - start.y) - (end.y - start.y) * (p.x - start.x);
    EXPECT_GT(side, 1000.0f);
}

TEST_F(GoldMoveManagerTest, LandingPulsesTheCounterOnce) {
    gold->GoldMove(cell);
    // The first coin lands at 1.1 s, so 1.14 falls inside its pulse. The scale must be back at 1
    // by 1.2 s, when the second coin is due.
    RunTo(1.14);
    const float pulsed = gold->redPos->transform().localScale.x;
    EXPECT_GT(pulsed, 1.0f);
    EXPECT_LE(pulsed, 1.1f + 1e-4f);
    RunTo(1.2);
    EXPECT_FLOAT_EQ(gold->redPos->transform().localScale.x, 1.0f);
}

TEST_F(GoldMoveManagerTest, RestDataClearsTheLevelsCoins) {
    gold->GoldMove(cell);
    // The last coin is down at 1.4 s, so this test covers only the total and its text.
    RunTo(1.5);
    gold->RestData();
    EXPECT_EQ(GameplayConstants::levelGoldNum, 0);
    EXPECT_EQ(gold->goldNum->text, "");
}

TEST_F(GoldMoveManagerTest, RestDataDropsCoinsStillInFlight) {
    // Two coins in the air, two not launched yet: none of them may land on the next level.
    gold->GoldMove(cell, Count());
    // The launches due at 0.1 and 0.2 s have happened, those due at 0.3 and 0.4 s have not.
    RunTo(0.25);
    ASSERT_EQ(ActiveCoins(), 2);
    gold->RestData();
    EXPECT_EQ(ActiveCoins(), 0);
    // Goes well past 1.4 s, when the last coin of the dropped flight would have landed, so a
    // launch or landing left over from it would show in the counts below.
    RunTo(3.0);
    EXPECT_EQ(landings, 0);
    EXPECT_EQ(GameplayConstants::levelGoldNum, 0);
    EXPECT_EQ(gold->goldNum->text, "");
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(GoldMoveManagerTest, InstanceIsTheScenesManagerAndNeverMakesOne) {
    EXPECT_EQ(GoldMoveManager::Instance(), gold);
    world.DestroyImmediate(gold->gameObject());
    EXPECT_EQ(GoldMoveManager::Instance(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<GoldMoveManager>(true), nullptr);
}

}  // namespace
