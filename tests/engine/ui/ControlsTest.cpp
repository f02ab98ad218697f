// Toggle and InputField.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::test {

TEST_F(UiWorld, ToggleFlipsOnClickAndShowsItsMark) {
    GameObject* go = MakeImage("toggle", {0, 0}, {100, 100});
    GameObject* mark = MakeImage("mark", {0, 0}, {60, 60}, go);
    auto* toggle = go->AddComponent<Toggle>();
    toggle->graphic = mark;
    // Hides the mark as well, but tells no listener.
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    EXPECT_FALSE(mark->activeSelf());
    Click({0, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());
    Click({0, 0});
    toggle->SetIsOn(false);  // already off: no notification
    toggle->SetIsOn(true);
    // Two clicks and the last SetIsOn each changed the state; the call that changed nothing left
    // no entry.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

// An input field with its text and placeholder as child objects, driven by events sent through the
// event system as a real keyboard would.
class InputFieldTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        GameObject* go = MakeImage("field", {0, 0}, {600, 100});
        GameObject* textGo = world.CreateGameObject("text", go);
        text = textGo->AddComponent<Text>();
        placeholder = world.CreateGameObject("placeholder", go);
        field = go->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        // Low enough for short strings to reach it.
        field->characterLimit = 5;
    }
    // Sends the whole string as one event, so one event may hold several characters and may cross
    // the limit part way.
    void Type(const std::string& s) {
        InputEvent e;
        e.type = InputEventType::TextInput;
        e.text = s;
        eventSystem->Dispatch(e);
    }
    void Press(Key k) {
        InputEvent e;
        e.type = InputEventType::KeyDown;
        e.key = k;
        eventSystem->Dispatch(e);
    }
    // The world creates these objects; the fixture only points to them.
    Text* text = nullptr;
    GameObject* placeholder = nullptr;
    InputField* field = nullptr;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndStopsAtTheLimit) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    Click({0, 0});
    EXPECT_TRUE(field->isFocused());
    Type("成语");
    // The two characters already typed leave room for three, so a, b and c fit once the newline is
    // dropped, and d does not. Counted in UTF-8 bytes, the first two alone would be 6, over the
    // limit.
    Type("ab\ncd");  // control characters are dropped, the limit counts characters
    EXPECT_EQ(field->text(), "成语abc");
    world.Step(1.0f / 60);
    // The Text component is checked after a world step has carried the field's text over to it.
    EXPECT_EQ(text->text, "成语abc");
    EXPECT_FALSE(placeholder->activeSelf());
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndEnterEndsEditing) {
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    Click({0, 0});
    Type("一二");
    // This character takes three bytes in UTF-8, so removing a single byte would leave broken
    // text.
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "一");
    Press(Key::Backspace);
    Press(Key::Backspace);  // empty: nothing to remove
    EXPECT_EQ(field->text(), "");
    Type("好");
    Press(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"好"});
    // Enter took the focus away, so this goes nowhere.
    Type("x");
    EXPECT_EQ(field->text(), "好");
}

TEST_F(InputFieldTest, SetTextCutsToTheLimit) {
    // Needs no focus, unlike typing, but the same limit applies: five of seven characters stay.
    field->SetText("一二三四五六七");
    EXPECT_EQ(field->text(), "一二三四五");
}

}  // namespace engine::test
