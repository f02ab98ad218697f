#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "puzzle/Generator.h"
#include "puzzle/IdiomManager.h"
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
    // The loaded table entry, for cases the fixture table does not hold. Its texts are
    // views: point them at text that outlives the window's use.
    IdiomText& Entry(int id) {
        return IdiomManager::Instance->Generator->idioms.idioms.at(static_cast<size_t>(id));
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
    EXPECT_EQ(w->Gloss->text, "");  // the explanation is the gloss itself: no second copy

    ASSERT_TRUE(Click(w->closeBtn));
    Wait(0.3);
    EXPECT_EQ(ShownWindow(WindowType::ExplainWindow), nullptr);
}

TEST_F(ExplainWindowTest, AChineseExplanationHasTheEnglishGlossBelowIt) {
    IdiomText& entry = Entry(4);
    entry.expl = "形容天气晴朗暖和。";
    entry.gloss = "bright and gentle weather";
    ExplainWindow* w = Open(4);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Explain->text, "成语解释：形容天气晴朗暖和。");
    EXPECT_EQ(w->Gloss->text, "bright and gentle weather");
    EXPECT_LT(w->Gloss->fontSize, w->Explain->fontSize);
    // The gloss starts right under the explanation's one line, not at the box's foot.
    const auto top = [](engine::Text* t) {
        return t->transform().anchoredPosition().y + t->transform().sizeDelta.y / 2;
    };
    const float below = top(w->Explain) - w->Explain->preferredHeight() - top(w->Gloss);
    EXPECT_GE(below, 0.0f);
    EXPECT_LT(below, w->Explain->fontSize);
    entry.source = "《诗经·小雅》";
    Open(4);
    EXPECT_EQ(w->Explain->text, "成语解释：形容天气晴朗暖和。 \n 成语出处：《诗经·小雅》");
}

TEST_F(ExplainWindowTest, TheLongestTextsTheBuildAllowsFitTheirBoxes) {
    IdiomText& entry = Entry(0);
    std::string expl, source = "《", gloss;
    for (size_t i = 0; i < TempIdiom::kMaxExplChars; ++i) expl += i % 12 == 11 ? "，" : "释";
    for (size_t i = 2; i < TempIdiom::kMaxSourceChars; ++i) source += "书";
    source += "》";
    while (gloss.size() + 9 <= TempIdiom::kMaxGlossChars) gloss += "wordings ";
    entry.expl = expl;
    entry.source = source;
    entry.gloss = gloss;
    ExplainWindow* w = Open(0);
    ASSERT_NE(w, nullptr);
    EXPECT_LE(w->Explain->preferredHeight(), w->Explain->LocalRect().height) << w->Explain->text;
    EXPECT_LE(w->Gloss->preferredHeight(), w->Gloss->LocalRect().height) << w->Gloss->text;
    // Under the longest explanation the gloss box still ends inside the window.
    const auto& g = w->Gloss->transform();
    EXPECT_GE(g.anchoredPosition().y - g.sizeDelta.y / 2,
              -w->WindowContent->transform().sizeDelta.y / 2);
    // The fallback: the English gloss as the explanation, at the explanation's size.
    entry.expl = gloss;
    entry.gloss = {};
    entry.source = {};
    Open(0);
    EXPECT_LE(w->Explain->preferredHeight(), w->Explain->LocalRect().height) << w->Explain->text;
}

TEST_F(ExplainWindowTest, AnUnknownIdiomShowsNothingInstead) {
    ExplainWindow* w = Open(99999);
    ASSERT_NE(w, nullptr);
    for (auto* cell : w->charsText) EXPECT_TRUE(cell->Char->text.empty());
    EXPECT_EQ(w->Explain->text, "成语解释：");
}

}  // namespace
