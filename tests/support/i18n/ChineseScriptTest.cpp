/*
 * Checks the switch between simplified and traditional characters, from the stored setting through
 * to what labels show. Ordinary labels keep the game's text and are converted when shown, idioms
 * prefer a form supplied by their table, and script labels rewrite their own text on a switch. The
 * script state and the settings are shared by the process, so the fixture resets both around each
 * test. The last two tests cover a configuration that cannot be opened and a stored number out of
 * range.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "support/i18n/ChineseScript.h"
#include "support/i18n/LanguageLocalizationManager.h"
#include "support/i18n/ScriptLabel.h"
#include "tests/LogCapture.h"

namespace {

using MorvikGames::i18n::ChineseScript;
using MorvikGames::i18n::ScriptLabel;

class ChineseScriptTest : public ::testing::Test {
protected:
    // The world member is already built when this body runs, and it outlives the destructor's
    // body, so both resets happen while the labels' world still exists.
    ChineseScriptTest() {
        engine::World::SetCurrent(&world);
        engine::Settings::DeleteAll();
        ChineseScript::Reset();
    }
    ~ChineseScriptTest() override {
        ChineseScript::Reset();
        engine::Settings::DeleteAll();
    }
    engine::Text* Label(const std::string& text) {
        auto* label = world.CreateGameObject("Label")->AddComponent<engine::Text>();
        label->text = text;
        return label;
    }
    engine::World world;
};

TEST_F(ChineseScriptTest, LocalizationTextsShowConvertedWhileTheGameKeepsTheirText) {
    morvik::LanguageLocalizationManager table;
    // After the key come the texts by language, counted from 0, so index 1 picks the second text,
    // the Chinese one.
    ASSERT_TRUE(table.LoadFrom("cashLimit,Withdraw from ${0},满{0}元即可提现,x,x,x\n", 1));
    engine::Text* label = Label(table.GetString("cashLimit"));
    EXPECT_EQ(label->shownText(), "满{0}元即可提现");

    // The label was made before the switch, so this also covers text already on screen: shownText
    // changes while `text` does not.
    EXPECT_TRUE(ChineseScript::SetTraditional(true));
    EXPECT_EQ(engine::Settings::GetInt(ChineseScript::kSettingKey), 1);
    EXPECT_EQ(label->shownText(), "滿{0}元即可提現");
    EXPECT_EQ(label->text, "满{0}元即可提现") << "what the game wrote stays as it was";
    EXPECT_EQ(ChineseScript::Text("余额：{0}元"), "餘額：{0}元");
    // A new text is converted when it is shown; the Taiwan forms of the dictionary's
    // own column, not another region's vocabulary.
    label->text = "里面着急";
    EXPECT_EQ(label->shownText(), "裡面著急");

    ChineseScript::SetTraditional(false);
    EXPECT_EQ(label->shownText(), "里面着急");
    // The fallback of -1 separates a stored 0 from no entry: switching off must write the choice,
    // not just drop it.
    EXPECT_EQ(engine::Settings::GetInt(ChineseScript::kSettingKey, -1), 0);
}

// Covers which source wins for an idiom (the table's form, or conversion when that form is empty)
// and how a script label reacts to switches.
TEST_F(ChineseScriptTest, IdiomsShowTheTablesFormAndConvertOnlyWithoutOne) {
    EXPECT_EQ(ChineseScript::Idiom("千钧一发", "千鈞一髮"), "千钧一发");
    ChineseScript::SetTraditional(true);
    // Character by character, 发 would read 發; the table knows the idiom means hair.
    EXPECT_EQ(ChineseScript::Idiom("千钧一发", "千鈞一髮"), "千鈞一髮");
    EXPECT_EQ(ChineseScript::Idiom("发扬光大", ""), "發揚光大");

    // A script label follows every switch and is never run through the filter again
    // (后 stands for itself in 皇天后土; converting it once more would make it 後).
    engine::Text* text = Label("");
    ScriptLabel* label = ScriptLabel::AddTo(text);
    // Both forms are the same character, so a shown 后 proves that the display filter left this
    // label alone; an ordinary label would come out as 後.
    label->Show("后", "后");
    EXPECT_EQ(text->shownText(), "后");
    int switches = 0;
    auto subscription = ChineseScript::OnChanged([&] { ++switches; });
    ChineseScript::SetTraditional(false);
    // Given while simplified is on, with no traditional form. The label has to remember the
    // source, since the next switch must turn 乐 into 樂.
    label->Show("乐", "");
    EXPECT_EQ(text->text, "乐");
    ChineseScript::SetTraditional(true);
    // Here `text` itself changes, unlike an ordinary label, whose `text` keeps what the game
    // wrote.
    EXPECT_EQ(text->text, "樂");
    // Counted from the subscription on: one switch off and one on. The earlier switch to
    // traditional came before it.
    EXPECT_EQ(switches, 2);
    ChineseScript::SetTraditional(true);
    EXPECT_EQ(switches, 2) << "no switch, no redraw";
}

TEST_F(ChineseScriptTest, AMissingConfigurationIsLoggedOnceAndKeepsSimplified) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    // Set before the first switch, so that the attempt to turn traditional on is what meets the
    // missing file.
    ChineseScript::SetConfig("/nonexistent/opencc/s2tw.json");
    engine::Text* label = Label("简体");
    EXPECT_FALSE(ChineseScript::SetTraditional(true));
    // Traditional tells what is shown now and Chosen what was asked for; after a failed switch the
    // two differ.
    EXPECT_FALSE(ChineseScript::Traditional());
    EXPECT_TRUE(ChineseScript::Chosen()) << "the choice is kept for a run that can show it";
    EXPECT_EQ(label->shownText(), "简体");
    EXPECT_EQ(ChineseScript::Idiom("千钧一发", "千鈞一髮"), "千钧一发");
    // A repeated attempt fails again but adds no second log line, as the size check below
    // confirms.
    EXPECT_FALSE(ChineseScript::SetTraditional(true));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("\"/nonexistent/opencc/s2tw.json\" cannot be opened"),
              std::string::npos)
        << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("texts stay in simplified characters"), std::string::npos);
}

TEST_F(ChineseScriptTest, TheStoredChoiceIsAppliedAtStartAndABadValueReadsAsSimplified) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    engine::Settings::SetInt(ChineseScript::kSettingKey, 1);
    ChineseScript::Load();
    EXPECT_TRUE(ChineseScript::Traditional());
    EXPECT_TRUE(log.Lines().empty());

    // Traditional is still on from the first Load, so the bad value has to turn it off, not merely
    // leave the state as it was.
    engine::Settings::SetInt(ChineseScript::kSettingKey, 7);
    ChineseScript::Load();
    EXPECT_FALSE(ChineseScript::Traditional());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "Setting \"traditional_enabled\" holds 7, not 0 or 1; showing simplified characters");
    EXPECT_EQ(engine::Settings::GetInt(ChineseScript::kSettingKey), 7) << "nothing is rewritten";
}

}  // namespace
