#pragma once
// A headless puzzle scene for the board, cell and fill-play tests: the fixture idiom
// table and level files, a stepped clock, a tween manager and a seeded random source.
#include <gtest/gtest.h>

#include <string>

#include "PuzzleFixtures.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "fx/SoundManager.h"
#include "game/HitManager.h"
#include "puzzle/FillGrid.h"
#include "puzzle/FillManager.h"
#include "config/GameplayConstants.h"
#include "puzzle/Generator.h"
#include "puzzle/Grid.h"
#include "puzzle/IdiomManager.h"
#include "puzzle/seams/RedEnvelopeManager.h"
#include "ui/UIManager.h"
#include "ui/WindowBase.h"

namespace puzzle_test {

// Stands in for the level-end window's template: counts its openings.
class CountingWindow : public WindowBase {
public:
    static inline int shows = 0;
    static inline UIEventData* lastData = nullptr;
    void OnShow(UIEventData* data) override {
        ++shows;
        lastData = data;
    }
};

class PuzzleWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        engine::World::SetCurrent(&world);
        engine::Resources::SetRoot(FixturesDir());
        engine::Random::Seed(1234);
        tweens.AttachTo(world);
        engine::Audio::UseNull();
        // Long clips keep every player busy, so each play stays countable.
        SoundManager* sound = SoundManager::CreateDefault(world);
        sound->sounds = {std::make_shared<engine::AudioClip>("ture", 100.0f),
                         std::make_shared<engine::AudioClip>("false", 100.0f),
                         std::make_shared<engine::AudioClip>("ReceiveGold", 100.0f)};
        CountingWindow::shows = 0;
        CountingWindow::lastData = nullptr;
        engine::Resources::RegisterPrefab(
            "Prefabs/UI/Window/GameEndWindow", [](engine::World& w, engine::GameObject* parent) {
                engine::GameObject* window = w.CreateGameObject("GameEndWindow", parent);
                window->AddComponent<CountingWindow>();
                return window;
            });
        *RedEnvelopeManager::Instance() = {};
        savedLevelFill = GameplayConstants::LevelFill;
        savedLevelNum = GameplayConstants::levelNum;

        engine::GameObject* root = world.CreateGameObject("Puzzle");
        generator = world.CreateGameObject("Generator", root)->AddComponent<Generator>();
        engine::GameObject* boardObject = world.CreateGameObject("Board", root);
        boardObject->transform().sizeDelta = {1000, 1000};
        board = boardObject->AddComponent<IdiomManager>();
        board->Generator = generator;
        engine::GameObject* tray = world.CreateGameObject("Tray", root);
        tray->transform().sizeDelta = {1000, 500};
        fill = tray->AddComponent<FillManager>();
        fill->fillLayout = tray->AddComponent<engine::GridLayoutGroup>();
        fill->fillLayout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        fill->fillLayout->constraintCount = 6;
        board->Init();
        world.Step(kFrame);
    }

    void TearDown() override {
        engine::Resources::ClearPrefabs();
        GameplayConstants::LevelFill = savedLevelFill;
        GameplayConstants::levelNum = savedLevelNum;
    }

    Grid* Cell(int id) { return board->nodes.at(static_cast<size_t>(id)); }
    // The level's tile made for blank `id`.
    FillGrid* Tile(int id) {
        for (FillGrid* t : fill->fillNodes)
            if (t->isUsed && t->id == id) return t;
        ADD_FAILURE() << "no tile for cell " << id;
        return nullptr;
    }
    bool InTray(int id) { return Tile(id)->gameObject()->activeSelf(); }
    void TapTile(int id) { Tile(id)->fill->Press(); }
    void TapCell(int id) { Cell(id)->onclick->Press(); }
    std::string Label(int id) { return Cell(id)->word->text; }
    // Plays of the named clip so far (the test clips outlast every test).
    int Sounds(const std::string& name) {
        int n = 0;
        for (engine::AudioSource* source : world.FindObjectsOfType<engine::AudioSource>(true))
            n += source->clip && source->clip->name() == name && source->isPlaying();
        return n;
    }

    engine::World world;
    engine::Tweens tweens;
    Generator* generator = nullptr;
    IdiomManager* board = nullptr;
    FillManager* fill = nullptr;
    int savedLevelFill = 0;
    int savedLevelNum = 0;
};

}  // namespace puzzle_test
