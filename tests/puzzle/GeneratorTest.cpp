/*
 * Checks the generator as a component: adding it to an object loads the word table from the
 * resource root and builds the index, after which it can produce character lists and a preview
 * made of child objects. Each test therefore sets the root before AddComponent. The world is made
 * current and the random source seeded before each test.
 */
#include <gtest/gtest.h>

#include "PuzzleFixtures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "puzzle/Generator.h"

using puzzle_test::LogCapture;

namespace {

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::SetCurrent(&world);
        engine::Random::Seed(9);
    }
    engine::World world;
};

TEST_F(GeneratorTest, IndexIsBuiltWhenTheComponentIsCreated) {
    engine::Resources::SetRoot(puzzle_test::FixturesDir());
    auto* generator = world.CreateGameObject("Generator")->AddComponent<Generator>();
    ASSERT_EQ(generator->wordsList.size(), 12u);
    EXPECT_EQ(generator->idioms.idioms[9].source, "老子");
    auto& chars = generator->GetCharList(3, 1);
    // The addresses are compared: the caller gets the board's own list and not a copy.
    EXPECT_EQ(&chars, &generator->board->charsList);
    EXPECT_EQ(generator->GetWords().size(), generator->board->words.size());
}

TEST_F(GeneratorTest, MissingTableLeavesAnEmptyIndex) {
    engine::Resources::SetRoot(puzzle_test::FixturesDir() + "/Data");
    // The capture has to exist before AddComponent, because the error is logged while the
    // component is being created.
    LogCapture log;
    auto* generator = world.CreateGameObject("Generator")->AddComponent<Generator>();
    EXPECT_TRUE(generator->wordsList.empty());
    EXPECT_TRUE(log.HasError("\"idioms\" is missing"));
    EXPECT_EQ(generator->RandomWord(0), nullptr);
    EXPECT_TRUE(generator->GetCharList(4, 1).empty());  // nothing to seed a board with
}

TEST_F(GeneratorTest, PreviewShowsEveryCharacterOnA60UnitGrid) {
    engine::Resources::SetRoot(puzzle_test::FixturesDir());
    engine::GameObject* display = world.CreateGameObject("Generator");
    auto* generator = display->AddComponent<Generator>();
    generator->Generate();
    generator->Generate();  // the first preview is removed at the end of the frame
    // Without this step the children of both previews would be counted.
    world.Step(1.0f / 60);
    const auto& placed = generator->board->charsList;
    ASSERT_EQ(display->childCount(), static_cast<int>(placed.size()));
    for (const auto& c : placed) {
        engine::GameObject* cell =
            display->Find("Char_" + std::to_string(c->x) + "_" + std::to_string(c->y));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetComponent<engine::Text>()->text, ToUtf8(c->c));
        EXPECT_FLOAT_EQ(cell->transform().localPosition.x, static_cast<float>(c->x) * 60);
        // Rows count downwards on the board and upwards on screen, so the character at (2, 3)
        // stands at (120, -180) while its name stays Char_2_3.
        EXPECT_FLOAT_EQ(cell->transform().localPosition.y, static_cast<float>(-c->y) * 60);
    }
}

}  // namespace
