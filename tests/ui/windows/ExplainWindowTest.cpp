#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/ExplainCharItem.h"
#include "ui/windows/ExplainWindow.h"

namespace {

class ExplainWindowTest : public game_test::MainSceneFixture {
protected:
    // The explanation reads the idiom table of the open puzzle screen.
    void SetUp() override {
        MainSceneFixture::SetUp();
        EnterLevel();
    }
    ExplainWindow* Open(int id) {
        data.idiomId = id;
        OpenWindow(WindowType::ExplainWindow, &data);
        return dynamic_cast<ExplainWindow*>(ShownWindow(WindowType::ExplainWindow));
    }
    ExplainWindowData data{0};
};

TEST_F(ExplainWindowTest, EachSyllableSitsUnderItsCharacter) {
    ExplainWindow* w = Open(4);  // 风和日丽 fēng hé rì lì
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->charsText.size(), 4u);
    const char* chars[] = {"风", "和", "日", "丽"};
    const char* prons[] = {"fēng", "hé", "rì", "lì"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(w->charsText[k]->Char->text, chars[k]);
        EXPECT_EQ(w->charsText[k]->Pron->text, prons[k]);
    }
    EXPECT_EQ(w->Explain->text, "成语解释：和风习习，阳光明丽");  // no source: no source line

    Open(0);  // reopened with another idiom
    EXPECT_EQ(w->charsText[0]->Char->text, "一");
    EXPECT_EQ(w->Explain->text, "成语解释：只有一个心眼儿 \n 成语出处：三国志");

    ASSERT_TRUE(Click(w->closeBtn));
    Wait(0.3);
    EXPECT_EQ(ShownWindow(WindowType::ExplainWindow), nullptr);
}

TEST_F(ExplainWindowTest, AnUnknownIdiomShowsNothingInstead) {
    ExplainWindow* w = Open(99999);
    ASSERT_NE(w, nullptr);
    for (auto* cell : w->charsText) EXPECT_TRUE(cell->Char->text.empty());
    EXPECT_EQ(w->Explain->text, "成语解释：");
}

}  // namespace
