#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/LongPress.h"
#include "engine/ui/ScrollRect.h"

namespace engine::test {

// A 200 x 200 button at the canvas centre that also takes a 0.5 s hold.
class LongPressTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        target = MakeImage("target", {0, 0}, {200, 200});
        button = target->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        hold = target->AddComponent<LongPress>();
        hold->onLongPress.AddListener([this] { ++holds; });
    }

    // Presses at `at`, keeps the pointer down for `seconds` of 1/60 s frames, releases.
    void PressFor(float seconds, Vector2 at = {0, 0}) {
        EventSystem::InjectPointerDown(Screen(at));
        world.Advance(seconds);
        EventSystem::InjectPointerUp(Screen(at));
    }

    GameObject* target = nullptr;
    Button* button = nullptr;
    LongPress* hold = nullptr;
    int clicks = 0;
    int holds = 0;
};

TEST_F(LongPressTest, HoldTimeDecidesBetweenClickAndHold) {
    struct Case {
        float seconds;
        int clicks;
        int holds;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{0.45f, 1, 0}, Case{0.55f, 0, 1}, Case{3, 0, 1}}) {
        clicks = holds = 0;
        PressFor(c.seconds);
        EXPECT_EQ(clicks, c.clicks) << c.seconds << " s";
        EXPECT_EQ(holds, c.holds) << c.seconds << " s";
    }
}

TEST_F(LongPressTest, HoldRunsWhileStillPressedAndOnlyOnce) {
    EventSystem::InjectPointerDown(Screen({0, 0}));
    world.Advance(0.45f);
    EXPECT_EQ(holds, 0);
    world.Advance(0.1f);
    EXPECT_EQ(holds, 1);  // before the release
    world.Advance(2);
    EventSystem::InjectPointerUp(Screen({0, 0}));
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(clicks, 0);
    // The pressed button lets go of its press look.
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(target->transform().localScale, Vector3::One());
}

TEST_F(LongPressTest, LeavingTheObjectDropsTheHoldForThatPress) {
    EventSystem::InjectPointerDown(Screen({0, 0}));
    world.Advance(0.2f);
    EventSystem::InjectPointerMove(Screen({60, 0}));  // still on it: the hold stands
    world.Advance(0.1f);
    EventSystem::InjectPointerMove(Screen({300, 0}));  // off it
    world.Advance(0.1f);
    EventSystem::InjectPointerMove(Screen({0, 0}));  // back on it: too late
    world.Advance(1);
    EventSystem::InjectPointerUp(Screen({0, 0}));
    EXPECT_EQ(holds, 0);
    EXPECT_EQ(clicks, 1);  // released over the button, as before

    PressFor(0.6f, {60, 0});  // moved within the object before: the next press holds again
    EXPECT_EQ(holds, 1);
}

TEST_F(LongPressTest, RefusedHoldLeavesAnOrdinaryPress) {
    bool accept = false;
    hold->accepts = [&accept] { return accept; };
    PressFor(0.8f);
    EXPECT_EQ(holds, 0);
    EXPECT_EQ(clicks, 1);
    accept = true;
    PressFor(0.8f);
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(LongPressTest, NoHoldOnWhatCannotBeUsed) {
    button->SetInteractable(false);
    PressFor(0.8f);
    EXPECT_EQ(holds, 0);
    button->SetInteractable(true);
    EXPECT_EQ(clicks, 0);
    hold->SetEnabled(false);
    PressFor(0.8f);
    EXPECT_EQ(holds, 0);
    EXPECT_EQ(clicks, 1);  // without a hold handler a long press stays the button's click
}

TEST_F(LongPressTest, DragCancelsTheHold) {
    // The target inside a scroll view: dragging over it scrolls instead.
    GameObject* view = MakeImage("view", {0, 0}, {400, 600});
    GameObject* content = world.CreateGameObject("content", view);
    content->transform().sizeDelta = {400, 1600};
    view->AddComponent<ScrollRect>()->content = content;
    target->SetParent(content);
    EventSystem::InjectPointerDown(Screen({0, 0}));
    for (int i = 1; i <= 4; ++i) {
        world.Step(1.0f / 60);
        EventSystem::InjectPointerMove(Screen({0, 5.0f * i}));
    }
    world.Advance(1);
    EventSystem::InjectPointerUp(Screen({0, 20}));
    EXPECT_EQ(holds, 0);
    EXPECT_EQ(clicks, 0);
}

}  // namespace engine::test
