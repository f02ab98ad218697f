/*
 * Sends presses, releases and keys through the event system and checks which object reacts. A
 * pointer event goes to the topmost graphic that can be hit, and from there to a handler on it or
 * on an object above it in the hierarchy. Positions are in canvas units from the centre, and
 * Screen turns them into the screen points that the event system takes. Buttons write their
 * object's name to a log, so the log shows both who was clicked and in what order.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"

namespace engine::test {

namespace {
// The listener holds a reference to the log, so the log must live as long as the button can be
// clicked.
Button* AddButton(GameObject* go, std::vector<std::string>& log) {
    auto* b = go->AddComponent<Button>();
    b->onClick.AddListener([&log, go] { log.push_back(go->name); });
    return b;
}
}  // namespace

TEST_F(UiWorld, TopMostGraphicTakesThePress) {
    std::vector<std::string> log;
    GameObject* below = MakeImage("below", {0, 0}, {300, 300});
    // Spans x from -100 to 200, while the one below spans -150 to 150. So -120 and 180 each lie on
    // one image only, and 0 on both.
    GameObject* above = MakeImage("above", {50, 0}, {300, 300});  // later sibling: on top
    AddButton(below, log);
    AddButton(above, log);

    Click({-120, 0});   // only `below` is there
    Click({0, 0});      // overlap: the later sibling wins
    Click({180, 0});    // only `above`
    Click({400, 400});  // nothing
    EXPECT_EQ(log, (std::vector<std::string>{"below", "above", "above"}));

    // Moving `below` to the front changes the winner.
    below->SetAsLastSibling();
    // Same point as before, but the sibling order now puts the other image on top.
    Click({0, 0});
    EXPECT_EQ(log.back(), "below");
}

TEST_F(UiWorld, ChildGraphicReachesHandlerOnItsParent) {
    std::vector<std::string> log;
    GameObject* button = MakeImage("button", {0, 0}, {200, 100});
    AddButton(button, log);
    // It has no handler of its own, so the click has to travel up to its parent.
    GameObject* label = MakeImage("label", {0, 0}, {100, 50}, button);
    (void)label;
    Click({0, 0});  // hits the label (drawn later), handled by the button above it
    EXPECT_EQ(log, std::vector<std::string>{"button"});
}

TEST_F(UiWorld, HigherSortingCanvasIsHitFirst) {
    std::vector<std::string> log;
    GameObject* popupCanvas = world.CreateGameObject("Popup");
    popupCanvas->AddComponent<Canvas>()->sortingOrder = 10;
    popupCanvas->AddComponent<CanvasScaler>();
    // The popup canvas comes first in the hierarchy but sorts above the main one.
    popupCanvas->SetSiblingIndex(0);
    AddButton(MakeImage("main", {0, 0}, {300, 300}), log);
    AddButton(MakeImage("popup", {0, 0}, {300, 300}, popupCanvas), log);
    // By hierarchy order alone the main canvas would win, as it comes later, so this shows that
    // the sorting order is compared first.
    Click({0, 0});
    EXPECT_EQ(log, std::vector<std::string>{"popup"});
}

// Each image after the base covers it fully and would win the raycast if it could be hit. Each is
// ruled out in its own way, so a single missed rule changes the result.
TEST_F(UiWorld, RaycastSkipsWhatCannotBeHit) {
    GameObject* base = MakeImage("base", {0, 0}, {400, 400});
    GameObject* noTarget = MakeImage("noTarget", {0, 0}, {400, 400});
    noTarget->GetComponent<Image>()->raycastTarget = false;
    GameObject* inactive = MakeImage("inactive", {0, 0}, {400, 400});
    inactive->SetActive(false);
    GameObject* passGroup = MakeImage("passGroup", {0, 0}, {400, 400});
    passGroup->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Its own settings allow hits; it is skipped only because of the group on its parent.
    MakeImage("passChild", {0, 0}, {400, 400}, passGroup);
    GameObject* disabled = MakeImage("disabled", {0, 0}, {400, 400});
    disabled->GetComponent<Image>()->SetEnabled(false);

    Graphic* top = eventSystem->RaycastTop(Screen({0, 0}));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject(), base);
}

TEST_F(UiWorld, MaskClipsHitsOutsideIt) {
    GameObject* viewport = MakeImage("viewport", {0, 0}, {200, 200});
    // Takes the viewport itself out of the raycast, so that both results depend on the child and
    // the mask alone.
    viewport->GetComponent<Image>()->raycastTarget = false;
    viewport->AddComponent<RectMask>();
    MakeImage("inside", {0, 0}, {600, 600}, viewport);
    EXPECT_NE(eventSystem->RaycastTop(Screen({50, 50})), nullptr);
    // The child reaches 300 from the centre, the mask only 100.
    EXPECT_EQ(eventSystem->RaycastTop(Screen({250, 0})),
              nullptr);  // on the child, outside the mask
}

TEST_F(UiWorld, RotatedAndScaledRectanglesAreHitInTheirOwnSpace) {
    GameObject* bar = MakeImage("bar", {0, 0}, {400, 40});
    // 400 x 40 turned by 90 degrees covers 20 to each side and 200 up and down.
    bar->transform().localRotation = 90;  // now tall and thin
    EXPECT_NE(eventSystem->RaycastTop(Screen({0, 150})), nullptr);
    EXPECT_EQ(eventSystem->RaycastTop(Screen({150, 0})), nullptr);
    // The scale acts along the bar's own x axis, which now points up. The half length drops from
    // 200 to 100, so 150 misses and 90 still hits.
    bar->transform().localScale = {0.5f, 1, 1};
    EXPECT_EQ(eventSystem->RaycastTop(Screen({0, 150})), nullptr);
    EXPECT_NE(eventSystem->RaycastTop(Screen({0, 90})), nullptr);
}

TEST_F(UiWorld, ButtonClicksOnlyWhenReleasedOverIt) {
    std::vector<std::string> log;
    GameObject* go = MakeImage("ok", {0, 0}, {200, 100});
    Button* button = AddButton(go, log);

    EventSystem::InjectPointerDown(Screen({0, 0}));
    EXPECT_TRUE(button->pressed());
    // The press shrinks or grows the object itself, so the release has to put its scale back
    // whether or not it counts as a click.
    EXPECT_NEAR(go->transform().localScale.x, button->pressedScale, 1e-6f);  // press feedback
    EventSystem::InjectPointerUp(Screen({0, 0}));
    EXPECT_EQ(go->transform().localScale, Vector3::One());
    EXPECT_EQ(log.size(), 1u);

    // Released somewhere else: no click, scale restored.
    EventSystem::InjectPointerDown(Screen({0, 0}));
    // Far outside the 200 x 100 button.
    EventSystem::InjectPointerUp(Screen({400, 400}));
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(go->transform().localScale, Vector3::One());
}

TEST_F(UiWorld, NonInteractableControlSwallowsThePress) {
    std::vector<std::string> log;
    AddButton(MakeImage("under", {0, 0}, {300, 300}), log);
    GameObject* topGo = MakeImage("top", {0, 0}, {300, 300});
    Button* top = AddButton(topGo, log);

    top->SetInteractable(false);
    Click({0, 0});
    // A disabled button still blocks what lies beneath it, so the press is lost and does not fall
    // through.
    EXPECT_TRUE(log.empty());  // neither the disabled button nor the one below
    // Without interaction there is no press feedback either.
    EXPECT_EQ(topGo->transform().localScale, Vector3::One());

    top->SetInteractable(true);
    // Placed on the canvas object, so it covers both buttons.
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;  // a group switches off everything under it
    Click({0, 0});
    EXPECT_TRUE(log.empty());
    group->interactable = true;
    Click({0, 0});
    // The click arrives only when the button and the group above it both allow it.
    EXPECT_EQ(log, std::vector<std::string>{"top"});
}

TEST_F(UiWorld, ListenersRunInOrderAndMayRemoveThemselves) {
    GameObject* go = MakeImage("b", {0, 0}, {100, 100});
    auto* b = go->AddComponent<Button>();
    std::vector<int> order;
    int first = 0;
    // The id is captured by reference, since it is known only after AddListener returns and the
    // listener needs it when it runs.
    first = b->onClick.AddListener([&] {
        order.push_back(1);
        b->onClick.RemoveListener(first);
    });
    b->onClick.AddListener([&] { order.push_back(2); });
    Click({0, 0});
    Click({0, 0});
    // The first listener removes itself during the first click, and the second must still run in
    // that same click. The second click then finds only the second listener: 1, 2, then 2.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST_F(UiWorld, ClickHelpersUseCanvasPositions) {
    std::vector<std::string> log;
    GameObject* go = MakeImage("target", {-300, 500}, {120, 120});
    AddButton(go, log);
    // The result tells whether the click found a handler; the empty spot below gives false and
    // logs nothing.
    EXPECT_TRUE(EventSystem::ClickAtWorld({-300, 500, 0}));
    EXPECT_TRUE(EventSystem::ClickObject(go));
    EXPECT_FALSE(EventSystem::ClickAtWorld({300, -500, 0}));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(UiWorld, KeysGoToTheSelectedObjectOrToListeners) {
    std::vector<Key> keys;
    // Nothing is selected in this test, so the key goes to these listeners.
    eventSystem->onKey.AddListener([&](Key k) { keys.push_back(k); });
    InputEvent e;
    e.type = InputEventType::KeyDown;
    e.key = Key::Escape;
    eventSystem->Dispatch(e);
    EXPECT_EQ(keys, std::vector<Key>{Key::Escape});
}

}  // namespace engine::test
