/*
 * Builds a small scene for each test and records what fill play reports. SetUp makes the
 * generator, board, tray and coin objects under one root, connects the hooks, then runs Init and
 * one frame. A test loads a level, acts through the tap helpers or fill directly, moves time with
 * world, and reads cells, tiles and the counters in raised. The hooks capture the fixture itself,
 * so they write to the same raised that the test reads.
 */
#pragma once
// A headless puzzle scene for the board, cell and fill-play tests: the fixture idiom
// table and level files, a stepped clock, a tween manager and a seeded random source.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PuzzleFixtures.h"
#include "config/GameplayConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "puzzle/FillGrid.h"
#include "puzzle/FillManager.h"
#include "puzzle/Generator.h"
#include "puzzle/Grid.h"
#include "puzzle/Idiom.h"
#include "puzzle/IdiomManager.h"

namespace puzzle_test {

// What fill play raised through its hooks. Coins "fly" as the real flight does: four,
// 0.1 s apart, each landing after 1 s; they are not dropped when the tray is rebuilt,
// so stale landings reach fill play.
struct Raised {
    // flights counts calls and landed counts single coins, four to a flight. A level reset sets
    // only landed back to 0; the other counters run on through the whole test.
    int wrong = 0, pulses = 0, solved = 0, resets = 0, flights = 0, landed = 0;
    int redChecks = 0, redChecksNew = 0, completes = 0;
    std::vector<std::shared_ptr<Idiom>> lastIdioms;
};

// Adds nothing to Component; it lends its Invoke timer to the coins from an object outside the
// tray.
class CoinFlights : public engine::Component {};

class PuzzleWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        engine::World::SetCurrent(&world);
        engine::Resources::SetRoot(FixturesDir());
        engine::Random::Seed(1234);
        tweens.AttachTo(world);
        // Settings can outlive a test; a draw stored by one could otherwise decide the level in
        // the next.
        engine::Settings::DeleteAll();
        savedLevelFill = GameplayConstants::LevelFill;
        savedLevelNum = GameplayConstants::levelNum;

        engine::GameObject* root = world.CreateGameObject("Puzzle");
        generator = world.CreateGameObject("Generator", root)->AddComponent<Generator>();
        engine::GameObject* boardObject = world.CreateGameObject("Board", root);
        // Cell width follows from this, 1000 / 9 - 4 or about 107.1, so it is set before Init.
        boardObject->transform().sizeDelta = {1000, 1000};
        board = boardObject->AddComponent<IdiomManager>();
        board->Generator = generator;
        engine::GameObject* tray = world.CreateGameObject("Tray", root);
        tray->transform().sizeDelta = {1000, 500};
        fill = tray->AddComponent<FillManager>();
        fill->fillLayout = tray->AddComponent<engine::GridLayoutGroup>();
        fill->fillLayout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        fill->fillLayout->constraintCount = 6;
        coins = world.CreateGameObject("Coins", root)->AddComponent<CoinFlights>();
        // Connected before Init, so hooks raised from there on are counted.
        WireHooks();
        board->fillManager = fill;
        board->Init();
        world.Step(kFrame);
    }

    void TearDown() override {
        engine::Resources::ClearPrefabs();
        // GoogleTest runs TearDown after a failed ASSERT too, so a levelNum changed by a test does
        // not reach the next one.
        GameplayConstants::LevelFill = savedLevelFill;
        GameplayConstants::levelNum = savedLevelNum;
    }

    void WireHooks() {
        FillPlayHooks& h = fill->hooks;
        h.tileWrong = [this](Grid&) { ++raised.wrong; };
        h.cellPulse = [this](Grid&) { ++raised.pulses; };
        h.idiomSolved = [this](const Idiom&) { ++raised.solved; };
        h.levelReset = [this] {
            ++raised.resets;
            raised.landed = 0;
        };
        h.flyCoins = [this](Grid&, FillPlayHooks::Action landed) {
            ++raised.flights;
            // Coins land at 1.1, 1.2, 1.3 and 1.4 s, and each calls landed, so one flight calls it
            // four times.
            for (int i = 1; i <= 4; ++i)
                coins->Invoke([this, landed] {
                    ++raised.landed;
                    landed();
                }, 0.1f * static_cast<float>(i) + 1.0f);
        };
        h.checkRedPacket = [this] { ++raised.redChecks; };
        h.checkRedPacketNew = [this](FillPlayHooks::Action) {
            ++raised.redChecksNew;
            return false;
        };
        h.levelComplete = [this](const std::vector<std::shared_ptr<Idiom>>& idioms) {
            ++raised.completes;
            raised.lastIdioms = idioms;
        };
    }

    Grid* Cell(int id) { return board->nodes.at(static_cast<size_t>(id)); }
    // The level's tile made for blank `id`.
    FillGrid* Tile(int id) {
        for (FillGrid* t : fill->fillNodes)
            if (t->isUsed && t->id == id) return t;
        ADD_FAILURE() << "no tile for cell " << id;
        return nullptr;
    }
    // A placed tile is inactive, so this turns false once the tile sits in a cell.
    bool InTray(int id) { return Tile(id)->gameObject()->activeSelf(); }
    // The tile goes to the current blank, so tests choose one with ChangeSelected first.
    void TapTile(int id) { Tile(id)->fill->Press(); }
    void TapCell(int id) { Cell(id)->onclick->Press(); }
    std::string Label(int id) { return Cell(id)->word->text; }
    engine::World world;
    engine::Tweens tweens;
    Generator* generator = nullptr;
    IdiomManager* board = nullptr;
    FillManager* fill = nullptr;
    CoinFlights* coins = nullptr;
    Raised raised;
    int savedLevelFill = 0;
    int savedLevelNum = 0;
};

}  // namespace puzzle_test
