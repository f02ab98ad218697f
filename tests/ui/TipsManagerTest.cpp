#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "support/TextSize.h"
#include "ui/TipsManager.h"

namespace {

class TipsManagerTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        tips = TipsManager::Instance();
        ASSERT_NE(tips, nullptr);
    }
    engine::Image& Back() { return *tips->_tipsFather.Get(); }
    engine::Text& Text() { return *tips->_tips.Get(); }
    bool BackShown() { return Back().gameObject()->activeSelf(); }

    TipsManager* tips = nullptr;
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(TipsManagerTest, TipFadesInHoldsThenFadesOutAndClears) {
    EXPECT_FALSE(BackShown());
    tips->ShowTips("网络连接失败!");
    EXPECT_TRUE(BackShown());
    EXPECT_TRUE(tips->_tipIsPlaying);
    EXPECT_EQ(Text().text, "网络连接失败!");
    EXPECT_FLOAT_EQ(Back().color.a, 0);
    EXPECT_FLOAT_EQ(Text().color.a, 0);

    Run(0.35f);
    EXPECT_FLOAT_EQ(Back().color.a, 0.8f);
    EXPECT_FLOAT_EQ(Text().color.a, 1);
    Run(0.9f);  // 1.25 s: still holding
    EXPECT_FLOAT_EQ(Back().color.a, 0.8f);
    Run(0.2f);  // 1.45 s: fading out
    EXPECT_LT(Back().color.a, 0.8f);
    EXPECT_TRUE(tips->_tipIsPlaying);
    Run(0.2f);  // 1.65 s
    EXPECT_FALSE(BackShown());
    EXPECT_FLOAT_EQ(Text().color.a, 0);
    EXPECT_FALSE(tips->_tipIsPlaying);
}

TEST_F(TipsManagerTest, TipAskedForWhileOneShowsIsDroppedNotQueued) {
    tips->ShowTips("first");
    Run(0.5f);
    tips->ShowTips("second");
    EXPECT_EQ(Text().text, "first");
    Run(1.5f);
    EXPECT_FALSE(BackShown());  // nothing queued behind the first
    tips->ShowTips("third");
    EXPECT_EQ(Text().text, "third");
    EXPECT_TRUE(BackShown());
}

TEST_F(TipsManagerTest, BackgroundIs900WideAndTallerForTextWiderThanIt) {
    ASSERT_FLOAT_EQ(Text().fontSize, 44);  // 900 / 44: 20 characters fit, 21 do not
    struct Case {
        std::string text;
        float height;
    } cases[] = {
        {Repeat("一", 20), 100},  // counted in characters, not bytes
        {Repeat("一", 21), 200}, {Repeat("a", 20), 100}, {Repeat("a", 21), 200}, {"", 100},
    };
    for (const Case& c : cases) {
        tips->_tipIsPlaying = false;
        tips->ShowTips(c.text);
        EXPECT_FLOAT_EQ(Back().transform().sizeDelta.x, 900) << c.text;
        EXPECT_FLOAT_EQ(Back().transform().sizeDelta.y, c.height) << c.text;
    }
}

TEST_F(TipsManagerTest, LargerTextGrowsTheToastToHoldEveryLine) {
    for (TextSize::Size size : TextSize::kSizes) {
        SCOPED_TRACE(std::string(TextSize::KeyValue(size)));
        TextSize::Set(size);
        for (int characters : {10, 30, 45}) {
            tips->_tipIsPlaying = false;
            tips->ShowTips(Repeat("一", characters));
            EXPECT_FLOAT_EQ(Text().fontSize, 44 * TextSize::ScaleOf(size));
            EXPECT_LE(Text().preferredHeight(), Text().LocalRect().height + 0.5f) << characters;
            EXPECT_LE(Text().LocalRect().height, Back().transform().sizeDelta.y);
        }
    }
    engine::Settings::DeleteKey("text_size");
}

TEST_F(TipsManagerTest, ASecondManagerRemovesItself) {
    engine::GameObject* other = world.CreateGameObject("OtherTips");
    other->AddComponent<TipsManager>();
    Run(0.02f);
    EXPECT_EQ(other->GetComponent<TipsManager>(), nullptr);
    EXPECT_EQ(TipsManager::Instance(), tips);
}

}  // namespace
