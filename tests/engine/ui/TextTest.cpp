/*
 * Checks the display filter, a process-wide function that changes what labels show but not their
 * stored text. Labels are laid out on demand through Lines(), and the filter counts its calls to
 * show when the result is reused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Text.h"

namespace {

using engine::Text;

std::string Shown(const Text& text) {
    std::string s;
    for (const auto& line : text.Lines())
        for (const auto& seg : line.segments) s += seg.text;
    return s;
}

class TextDisplayFilterTest : public ::testing::Test {
protected:
    TextDisplayFilterTest() {
        engine::Fonts::UseApproximation();
        engine::World::SetCurrent(&world);
    }
    // The filter is static and would outlive the test, along with its reference to the local
    // counter.
    ~TextDisplayFilterTest() override { Text::SetDisplayFilter(nullptr); }
    Text* Label(const std::string& value) {
        engine::GameObject* go = world.CreateGameObject("Label");
        go->transform().sizeDelta = {400, 100};
        auto* text = go->AddComponent<Text>();
        text->text = value;
        return text;
    }
    engine::World world;
};

TEST_F(TextDisplayFilterTest, TheFilterIsAskedOncePerTextAndAgainOnlyAfterAChange) {
    Text* label = Label("设置");
    Text* exact = Label("后");
    exact->filterDisplay = false;
    int asked = 0;
    Text::SetDisplayFilter([&](const std::string& s) {
        ++asked;
        return s == "设置" ? std::string("設置") : "[" + s + "]";
    });
    EXPECT_EQ(Shown(*label), "設置");
    EXPECT_EQ(Shown(*label), "設置");
    // Both calls may need the laid-out text, yet neither may ask the filter again.
    EXPECT_EQ(label->preferredHeight(), label->preferredHeight());
    EXPECT_EQ(asked, 1) << "frames after the first draw ask nothing";
    // Filtering affects only what is shown; the label keeps its source string.
    EXPECT_EQ(label->text, "设置");
    EXPECT_EQ(Shown(*exact), "后");
    EXPECT_EQ(asked, 1) << "a label that opts out is never asked about";

    label->text = "音乐";
    EXPECT_EQ(Shown(*label), "[音乐]");
    EXPECT_EQ(asked, 2);

    // A new filter reaches labels laid out already.
    Text::SetDisplayFilter([](const std::string& s) { return "<" + s + ">"; });
    EXPECT_EQ(Shown(*label), "<音乐>");
    // Removing the filter also refreshes labels, which show their own text again.
    Text::SetDisplayFilter(nullptr);
    EXPECT_EQ(Shown(*label), "音乐");
}

}  // namespace
