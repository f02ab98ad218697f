#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "support/TextSize.h"
#include "ui/ScaledText.h"

namespace {

class ScaledTextTest : public uitest::UiFixture {
protected:
    void SetUp() override { engine::Settings::DeleteAll(); }
    void TearDown() override { engine::Settings::DeleteAll(); }

    engine::Text* MakeText(const std::string& text, engine::Vector2 box, float fontSize) {
        engine::GameObject* go = world.CreateGameObject("Text");
        go->transform().sizeDelta = box;
        auto* t = go->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = fontSize;
        return t;
    }
};

TEST_F(ScaledTextTest, EachSizeScalesTheTextAndAShownTextFollowsAChange) {
    engine::Text* roomy = MakeText("一帆风顺", {800, 300}, 40);
    engine::Text* tight = MakeText("百尺竿头更进一步", {340, 80}, 40);  // one line at 40
    engine::Text* free = MakeText("百尺竿头更进一步", {340, 80}, 40);
    ScaledText::Attach(roomy);
    ScaledText::Attach(tight);
    ScaledText::Attach(free, ScaledText::Fit::Free);
    for (TextSize::Size size : TextSize::kSizes) {
        SCOPED_TRACE(std::string(TextSize::KeyValue(size)));
        TextSize::Set(size);
        Run(0.01f);  // open texts follow the setting on the next frame
        const float full = 40 * TextSize::ScaleOf(size);
        EXPECT_FLOAT_EQ(roomy->fontSize, full);
        EXPECT_FLOAT_EQ(free->fontSize, full);
        // The box holds the whole text: as large as it fits, never below the standard.
        EXPECT_GE(tight->fontSize, 40.0f);
        EXPECT_LE(tight->fontSize, full);
        EXPECT_LE(tight->preferredHeight(), tight->LocalRect().height + 0.5f);
    }
    TextSize::Set(TextSize::Size::ExtraLarge);
    Run(0.01f);
    EXPECT_LT(tight->fontSize, 40 * 1.3f) << "8 characters at 52 do not fit 340 wide";
    // A shorter text in the same box takes the full size again.
    tight->text = "一帆风顺";
    Run(0.01f);
    EXPECT_FLOAT_EQ(tight->fontSize, 40 * 1.3f);
}

}  // namespace
