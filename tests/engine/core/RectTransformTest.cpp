/*
 * Checks how a transform combines its own position, rotation and scale with those of its parents,
 * in both directions, and how the world rectangle follows from pivot and size.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

TEST(RectTransformTest, WorldPositionThroughParentChain) {
    World world;
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B", a);
    a->transform().localPosition = {100, 50};
    a->transform().localScale = {2, 2, 1};
    a->transform().localRotation = 90;
    b->transform().localPosition = {10, 0};
    // The local offset (10, 0) is scaled by 2 to (20, 0), turned by 90 degrees to (0, 20), then
    // moved by (100, 50), which gives (100, 70).
    Vector3 p = b->transform().position();
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 70, 1e-3);
    EXPECT_FLOAT_EQ(b->transform().rotation(), 90);
    EXPECT_FLOAT_EQ(b->transform().lossyScale().x, 2);

    // Setting a world position has to undo the parent's move, rotation and scale to find the local
    // one.
    b->transform().SetPosition({0, 0});
    Vector3 back = b->transform().position();
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(RectTransformTest, KeepWorldPositionWhenReparenting) {
    World world;
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    a->transform().localPosition = {300, 300};
    b->transform().localPosition = {10, 20};
    // With true the world position is kept, so the local x becomes 10 - 300 = -290.
    b->SetParent(a, true);
    EXPECT_NEAR(b->transform().position().x, 10, 1e-3);
    EXPECT_NEAR(b->transform().localPosition.x, -290, 1e-3);
}

TEST(RectTransformTest, WorldRectUsesPivotAndSize) {
    World world;
    GameObject* a = world.CreateGameObject("A");
    a->transform().sizeDelta = {200, 100};
    a->transform().pivot = {0, 1};
    a->transform().localPosition = {10, 10};
    Rect r = a->transform().WorldRect();
    EXPECT_FLOAT_EQ(r.x, 10);
    // A pivot y of 1 puts the position at the upper edge: 10 - 1 x 100 = -90. The rectangle spans
    // y from -90 to 10, so a point at 20 is outside.
    EXPECT_FLOAT_EQ(r.y, -90);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_TRUE(r.Contains({50, -50}));
    EXPECT_FALSE(r.Contains({50, 20}));
}
