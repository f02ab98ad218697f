/*
 * Scrolls tall content inside a shorter viewport by pointer drags, by normalized position and by a
 * scrollbar, and reads the result from the content's local y. That value runs from 300 at the top
 * to 1300 at the bottom, as 1600 - 600 leaves 1000 units of travel, while the normalized position
 * runs the other way, from 1 down to 0. Inertia is off in the fixture, so content rests where a
 * drag leaves it; one test turns it on and steps the world between moves.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace engine::test {

// A 400 x 600 viewport at the canvas centre with 1600-high content pinned at its top.
class ScrollTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        view = MakeImage("view", {0, 0}, {400, 600});
        content = world.CreateGameObject("content", view);
        content->transform().pivot = {0.5f, 1};
        content->transform().sizeDelta = {400, 1600};
        // With the pivot on its top edge, y = 300 puts the content's top on the viewport's, half
        // of 600 above the centre.
        content->transform().localPosition = {0, 300, 0};
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->inertia = false;
    }
    // Moves the pointer in four equal steps, the last one at the release point. Positive dy is
    // upward and carries the content up, towards its lower part.
    void Drag(float dy, float fromY = 0) {
        EventSystem::InjectPointerDown(Screen({0, fromY}));
        for (int i = 1; i <= 4; ++i)
            EventSystem::InjectPointerMove(Screen({0, fromY + dy * i / 4}));
        EventSystem::InjectPointerUp(Screen({0, fromY + dy}));
    }
    float Top() const { return content->transform().localPosition.y; }
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, DragMovesContentWithinLimits) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);
    Drag(-200);  // dragging down at the top: clamped
    EXPECT_NEAR(Top(), 300, 1e-3f);
    Drag(400);
    EXPECT_NEAR(Top(), 700, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.6f, 1e-5f);  // 400 of 1000
    Drag(900);  // past the bottom: stops with the content's bottom on the view's
    EXPECT_NEAR(Top(), 1300, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
}

TEST_F(ScrollTest, NormalizedPositionAndScrollbarAgree) {
    GameObject* barGo = MakeImage("bar", {220, 0}, {20, 600});
    GameObject* handle = MakeImage("handle", {0, 0}, {20, 100}, barGo);
    auto* bar = barGo->AddComponent<Scrollbar>();
    bar->handleRect = handle;
    scroll->verticalScrollbar = bar;

    scroll->SetVerticalNormalizedPosition(0.25f);
    // A quarter from the bottom is three quarters from the top: 0.75 * 1000 = 750 below the start.
    EXPECT_NEAR(Top(), 300 + 750, 1e-3f);
    // The bar takes over the view's position during a step; the other way, SetValue moves the view
    // at once.
    world.Step(1.0f / 60);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-5f);
    EXPECT_NEAR(bar->size(), 600.0f / 1600, 1e-5f);
    // The handle covers the visible share of the bar: 600 * 0.375 = 225.
    EXPECT_NEAR(handle->transform().sizeDelta.y, 225, 1e-3f);

    bar->SetValue(1);  // dragging the bar to the top scrolls the view to the top
    EXPECT_NEAR(Top(), 300, 1e-3f);
}

TEST_F(ScrollTest, ShortContentStaysAtTheTop) {
    // Content shorter than the view has no travel, so both Clamp and a drag must leave its top at
    // the view's top.
    content->transform().sizeDelta = {400, 200};
    content->transform().localPosition = {0, -100, 0};
    scroll->Clamp();
    EXPECT_NEAR(Top(), 300, 1e-3f);
    Drag(300);
    EXPECT_NEAR(Top(), 300, 1e-3f);
}

TEST_F(ScrollTest, DragOverAButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    // Content-local y -450 below the content's top edge (at 300): canvas y -150.
    GameObject* item = MakeImage("item", {0, -450}, {400, 100}, content);
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Drag(200, -150);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(Top(), 500, 1e-3f);
    Click({0, 50});  // the item moved up by 200 with the content
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, InertiaKeepsMovingAfterReleaseAndSlowsDown) {
    scroll->inertia = true;
    EventSystem::InjectPointerDown(Screen({0, 0}));
    // Each move of 20 units follows a step of 1/60 s, which gives the drag a speed of about 1200
    // units per second to carry on with.
    for (int i = 1; i <= 5; ++i) {
        world.Step(1.0f / 60);
        EventSystem::InjectPointerMove(Screen({0, 20.0f * i}));
    }
    EventSystem::InjectPointerUp(Screen({0, 100}));
    float released = Top();
    world.Step(1.0f / 60);
    float after1 = Top();
    world.Step(1.0f / 60);
    float after2 = Top();
    EXPECT_GT(after1, released);
    EXPECT_GT(after2, after1);
    // The second step after release covers less than the first: the motion decays.
    EXPECT_LT(after2 - after1, after1 - released);
}

}  // namespace engine::test
