/*
 * Runs the transform shortcuts on a small hierarchy and checks the result in world and local
 * space. The fixture scales the parent by 2 and offsets it, so mixing up the two spaces changes
 * the numbers. Tests start tweens, step frames of 0.05 s and usually go one frame past the nominal
 * end, so that the exact final value has been written.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {
class TweenShortcutsTest : public TweenFixture {
protected:
    void SetUp() override {
        parent = world.CreateGameObject("Parent");
        parent->transform().localPosition = {100, 50, 0};
        parent->transform().localScale = {2, 2, 1};
        child = world.CreateGameObject("Child", parent);
    }
    RectTransform& t() { return child->transform(); }

    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

// An eps of 0 demands the exact target, used after tweens have finished; the default allows for
// rounding along the way.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(TweenShortcutsTest, PathMovesAtConstantSpeedThroughThePoints) {
    // World path: start (100, 50) -> (300, 50) -> (300, 150): lengths 200 + 100.
    Tweens::DOPath(t(), {{300, 50, 0}, {300, 150, 0}}, 3).SetEase(Ease::Linear);
    Frames(10);  // 0.5 s: 50 units along
    ExpectNear(t().position(), {150, 50, 0});
    Frames(30);  // 2.0 s: the corner
    ExpectNear(t().position(), {300, 50, 0});
    Frames(10);  // 2.5 s: half way up the short leg
    ExpectNear(t().position(), {300, 100, 0});
    // World (300, 100) minus the parent's (100, 50), halved by its scale, gives (100, 25).
    ExpectNear(t().localPosition, {100, 25, 0});  // through the parent's scale
    Frames(11);
    ExpectNear(t().position(), {300, 150, 0}, 0);
}

TEST_F(TweenShortcutsTest, LocalAndRelativePathsIn3D) {
    t().localPosition = {10, 0, 0};
    // Offsets count from the local start (10, 0, 0). The first point is that start itself, so its
    // leg has no length and takes no time, and half the second leg is z 5.
    Tweens::DOPath(t(), {{0, 0, 0}, {0, 0, 10}}, 1, PathSpace::Local)
        .SetRelative()
        .SetEase(Ease::Linear);
    Frames(10);
    ExpectNear(t().localPosition, {10, 0, 5});
    Frames(11);
    ExpectNear(t().localPosition, {10, 0, 10}, 0);
}

TEST_F(TweenShortcutsTest, MovesScalesAndRotations) {
    GameObject* other = world.CreateGameObject("Other");
    parent->transform().localRotation = 30;
    Tweens::DOMove(t(), {120, 70, 0}, 1).SetEase(Ease::Linear);
    Tweens::DOScale(other->transform(), 1.5f, 1).SetEase(Ease::Linear);
    Tweens::DORotate(t(), 90, 1).SetEase(Ease::Linear);
    Frames(21);
    ExpectNear(t().position(), {120, 70, 0});
    EXPECT_NEAR(t().rotation(), 90, 1e-4f);
    // World 90 less the parent's 30 leaves 60.
    EXPECT_NEAR(t().localRotation, 60, 1e-4f);
    ExpectNear(other->transform().localScale, {1.5f, 1.5f, 1.5f}, 0);

    RectTransform& o = other->transform();
    o.localPosition = {5, 6, 7};
    Tweens::DOLocalMoveX(o, 10, 0.5f);
    // Runs from 0.5 to 1 s on y alone, so 21 frames cover it, and z stays at 7 as no tween changes
    // it.
    Tweens::DOLocalMoveY(o, -6, 0.5f).SetDelay(0.5f);
    Tweens::DOScale(o, Vector3{1, 2, 3}, 0.5f);
    Frames(21);
    ExpectNear(o.localPosition, {10, -6, 7}, 0);
    ExpectNear(o.localScale, {1, 2, 3}, 0);
    Tweens::DOAnchorPos(o, {0, 0}, 0.5f);
    Tweens::DOLocalRotate(o, -45, 0.5f);
    Frames(11);
    ExpectNear(o.localPosition, {0, 0, 7}, 0);
    EXPECT_EQ(o.localRotation, -45);
}

TEST_F(TweenShortcutsTest, PunchAndShakeSettleBackWhereTheyStarted) {
    t().localScale = {1, 1, 1};
    t().localPosition = {3, 4, 0};
    Tweens::DOPunchScale(t(), {0.2f, 0.2f, 0}, 1, 4);
    Tweens::DOShakePosition(t(), 1, {10, 10, 0}, 8, 42);
    Frames(3);  // 0.15 s: on the first swing towards the punch
    EXPECT_GT(t().localScale.x, 1.05f);
    Vector3 shaken = t().localPosition;
    EXPECT_NE(shaken, (Vector3{3, 4, 0}));
    EXPECT_LE(std::abs(shaken.x - 3), 10.0f);
    Frames(18);
    ExpectNear(t().localScale, {1, 1, 1}, 0);
    ExpectNear(t().localPosition, {3, 4, 0}, 0);

    // Same seed, same shake.
    Tweens::DOShakePosition(t(), 1, {10, 10, 0}, 8, 42);
    // The repeat begins from the same position, since the first shake ended exactly at (3, 4, 0),
    // so the same three frames can be compared directly.
    Frames(3);
    ExpectNear(t().localPosition, shaken, 1e-5f);
}

TEST_F(TweenShortcutsTest, ShortcutsAreBoundToTheObject) {
    TweenHandle h = Tweens::DOLocalMoveX(t(), 50, 1);
    TweenHandle s = Tweens::DOScale(t(), 2, 1);
    EXPECT_EQ(Tweens::DOKill(t()), 2);
    EXPECT_FALSE(h.IsActive());
    TweenHandle again = Tweens::DOLocalMoveX(t(), 50, 1);
    Frames(2);
    world.Destroy(parent);  // takes the child with it
    Frames(2);
    EXPECT_FALSE(again.IsActive());
    // The tween has left the list too, and is not merely stopped.
    EXPECT_EQ(tweens.Count(), 0u);
}
