#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "puzzle/Generator.h"
#include "puzzle/IdiomManager.h"
#include "support/TextSize.h"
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

// Where a box lies in the window's content, from its centre, and whether it lies
// inside another.
struct Box {
    float left, right, bottom, top;
    static Box Of(const engine::RectTransform& t) {
        const engine::Vector2 p = t.anchoredPosition(), s = t.sizeDelta;
        return {p.x - s.x / 2, p.x + s.x / 2, p.y - s.y / 2, p.y + s.y / 2};
    }
    bool Inside(const Box& o) const {
        return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
    }
};

// The window holds its texts, at every text size, without overflowing its panel or
// running into the characters or the close button above them.
void ExpectTextsFit(ExplainWindow* w) {
    for (engine::Text* t : {w->Explain, w->Gloss}) {
        SCOPED_TRACE(t->gameObject()->name);
        EXPECT_LE(t->preferredHeight(), t->LocalRect().height + 0.5f) << t->text;
        const engine::Vector2 panel = w->WindowContent->transform().sizeDelta;
        EXPECT_TRUE(
            Box::Of(t->transform()).Inside({-panel.x / 2, panel.x / 2, -panel.y / 2, panel.y / 2}));
        EXPECT_LE(panel.y, 1920.0f);
        for (ExplainCharItem* cell : w->charsText)
            EXPECT_LE(Box::Of(t->transform()).top, Box::Of(cell->transform()).bottom);
    }
    for (ExplainCharItem* cell : w->charsText) {
        EXPECT_LE(cell->Pron->preferredWidth(), cell->Pron->LocalRect().width) << cell->Pron->text;
        EXPECT_LE(cell->Pron->preferredHeight(), cell->Pron->LocalRect().height + 0.5f);
        EXPECT_LE(Box::Of(cell->transform()).top, w->WindowContent->transform().sizeDelta.y / 2);
    }
    EXPECT_LE(Box::Of(w->Gloss->transform()).top,
              Box::Of(w->Explain->transform()).top - w->Explain->preferredHeight());
}

TEST_F(ExplainWindowTest, TheLongestTextsTheBuildAllowsFitTheirBoxesAtEverySize) {
    IdiomText& entry = Entry(0);
    std::string expl, source = "《", gloss;
    for (size_t i = 0; i < TempIdiom::kMaxExplChars; ++i) expl += i % 12 == 11 ? "，" : "释";
    for (size_t i = 2; i < TempIdiom::kMaxSourceChars; ++i) source += "书";
    source += "》";
    while (gloss.size() + 9 <= TempIdiom::kMaxGlossChars) gloss += "wordings ";
    const std::string pron = "zhuàng chuǎng shuāng zhuāng";  // the widest syllables
    entry.pron = pron;
    float panelBefore = 0, standardPanel = 0;
    for (TextSize::Size size : TextSize::kSizes) {
        SCOPED_TRACE(std::string(TextSize::KeyValue(size)));
        TextSize::Set(size);
        entry.expl = expl;
        entry.source = source;
        entry.gloss = gloss;
        ExplainWindow* w = Open(0);
        ASSERT_NE(w, nullptr);
        EXPECT_FLOAT_EQ(w->Explain->fontSize, 42 * TextSize::ScaleOf(size));
        EXPECT_FLOAT_EQ(w->Gloss->fontSize, 32 * TextSize::ScaleOf(size));
        ExpectTextsFit(w);
        // Larger text makes the panel taller, never shorter; at extra large the longest
        // texts need more than the standard panel.
        EXPECT_GE(w->WindowContent->transform().sizeDelta.y, panelBefore);
        if (size == TextSize::Size::Standard)
            standardPanel = w->WindowContent->transform().sizeDelta.y;
        if (size == TextSize::Size::ExtraLarge) {
            EXPECT_GT(w->WindowContent->transform().sizeDelta.y, standardPanel);
        }
        panelBefore = w->WindowContent->transform().sizeDelta.y;
        // The fallback: the English gloss as the explanation, at the explanation's size.
        entry.expl = gloss;
        entry.gloss = {};
        entry.source = {};
        Open(0);
        ExpectTextsFit(w);
    }
}

TEST_F(ExplainWindowTest, AnOpenWindowFollowsTheTextSizeAtOnce) {
    ExplainWindow* w = Open(0);
    ASSERT_NE(w, nullptr);
    const float standardPanel = w->WindowContent->transform().sizeDelta.y;
    EXPECT_FLOAT_EQ(w->Explain->fontSize, 42);
    std::string gloss;
    while (gloss.size() + 9 <= TempIdiom::kMaxGlossChars) gloss += "wordings ";
    Entry(0).gloss = gloss;
    Open(0);
    TextSize::Set(TextSize::Size::ExtraLarge);
    Wait(0.05);
    EXPECT_FLOAT_EQ(w->Explain->fontSize, 42 * 1.3f);
    ExpectTextsFit(w);
    TextSize::Set(TextSize::Size::Standard);
    Wait(0.05);
    EXPECT_FLOAT_EQ(w->Explain->fontSize, 42);
    EXPECT_FLOAT_EQ(w->WindowContent->transform().sizeDelta.y, standardPanel);
}

TEST_F(ExplainWindowTest, AnUnknownIdiomShowsNothingInstead) {
    ExplainWindow* w = Open(99999);
    ASSERT_NE(w, nullptr);
    for (auto* cell : w->charsText) EXPECT_TRUE(cell->Char->text.empty());
    EXPECT_EQ(w->Explain->text, "成语解释：");
}

}  // namespace
