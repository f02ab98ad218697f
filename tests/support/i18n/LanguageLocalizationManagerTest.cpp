/*
 * Checks the text table: how the system language picks a column, how comma-separated rows are
 * split, and how lookups deal with unknown keys and star substitution. LoadFrom takes the raw text
 * plus a language index and fills the table that GetString and Format read. The label test goes
 * through the shared instance, because a label has no table of its own. Two short tests at the end
 * cover the key fallback of another translator and a reversible text scrambler.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "support/i18n/Lang.h"
#include "support/i18n/LanguageLocalizationManager.h"
#include "support/i18n/LocalizedText.h"
#include "support/i18n/MyLangUtil.h"
#include "tests/LogCapture.h"

namespace {

using morvik::LanguageLocalizationManager;

// A key followed by five texts for indexes 0 to 4. The rows also bring in a carriage return, a
// blank line, a quoted comma, doubled quotes and empty texts, and loading has to accept them.
const char* kTable =
    "greet,Hello,你好,こんにちは,Olá,안녕\r\n"
    "\n"
    "pair,\"a,b\",\"说\"\"好\"\"\",c,d,e\n"
    "empty,,空,,,\n"
    "name,XXX here,XXX在此,x,x,x\n";

class LanguageLocalizationManagerTest : public ::testing::Test {
protected:
    // The system language is set process-wide by the first test, so it is put back for whatever
    // runs next.
    ~LanguageLocalizationManagerTest() override { engine::Application::ResetForTests(); }
    LanguageLocalizationManager table;
};

TEST_F(LanguageLocalizationManagerTest, TheSystemLanguagePicksTheColumnAndIsStored) {
    struct Case {
        engine::Language language;
        int index;
        const char* greet;
    };
    // Both Chinese variants share column 1, and French, which has no column, falls back to 0.
    const std::vector<Case> cases = {
        {engine::Language::ChineseTraditional, 1, "你好"},
        {engine::Language::ChineseSimplified, 1, "你好"},
        {engine::Language::Japanese, 2, "こんにちは"},
        {engine::Language::Portuguese, 3, "Olá"},
        {engine::Language::Korean, 4, "안녕"},
        {engine::Language::French, 0, "Hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        engine::Application::SetSystemLanguage(c.language);
        // The same table is loaded once per case, so a load must replace the earlier rows;
        // otherwise "greet" would count as listed twice.
        ASSERT_TRUE(table.LoadFrom(kTable, LanguageLocalizationManager::LanguageIndex()));
        EXPECT_EQ(table.GetString("greet"), c.greet) << "the carriage return is dropped";
        EXPECT_EQ(engine::Settings::GetInt(LanguageLocalizationManager::kLanguageKey), c.index);
    }
    EXPECT_EQ(table.GetString("missing"), "String not found!");
}

TEST_F(LanguageLocalizationManagerTest, QuotedFieldsKeepTheirCommasAndEmptyFieldsStay) {
    // The outer quotes go, but doubled quotes inside a field stay doubled, and the empty field
    // keeps its place so later columns do not shift.
    EXPECT_EQ(LanguageLocalizationManager::SplitCsvLine("pair,\"a,b\",\"说\"\"好\"\"\",,e"),
              (std::vector<std::string>{"pair", "a,b", "说\"\"好\"\"", "", "e"}));
    ASSERT_TRUE(table.LoadFrom(kTable, 0));
    EXPECT_EQ(table.GetString("pair"), "a,b");
    EXPECT_EQ(table.GetString("empty"), "");
}

TEST_F(LanguageLocalizationManagerTest, AMalformedTableIsAnErrorAndLeavesNoTexts) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    EXPECT_FALSE(table.LoadFrom("a,1,2,3,4,5\na,1,2,3,4,5\n", 1));
    EXPECT_TRUE(log.HasError("listed twice"));
    // The first row was well formed, yet it is not kept: one bad row empties the whole result.
    EXPECT_EQ(table.GetString("a"), "String not found!");
    // Two texts cover indexes 0 and 1, so asking for index 4 is an error rather than an empty
    // text.
    EXPECT_FALSE(table.LoadFrom("a,1,2\n", 4));
    EXPECT_TRUE(log.HasError("no text for language 4"));
}

TEST_F(LanguageLocalizationManagerTest, TheStarStandsForTheDeploymentsText) {
    ASSERT_TRUE(table.LoadFrom("k,a*b**,x,x,x,x\n", 0));
    // With no substitute set, stars come through untouched.
    EXPECT_EQ(table.GetString("k"), "a*b**");
    table.starSubstitute = "<->";
    // Each of the three stars is replaced, neighbours included: a*b** becomes a<->b<-><->.
    EXPECT_EQ(table.GetString("k"), "a<->b<-><->");
    EXPECT_EQ(table.Format("k", "1"), "a<->b<-><->");
}

TEST_F(LanguageLocalizationManagerTest, ALabelLooksItselfUpWhenEnabled) {
    engine::World world;
    engine::World::SetCurrent(&world);
    auto& shared = LanguageLocalizationManager::Instance();
    ASSERT_TRUE(shared.LoadFrom(kTable, 0));
    auto* object = world.CreateGameObject("label");
    // The lookup happens on enabling, so the object stays inactive until the ID, the name and the
    // capital flag are set.
    object->SetActive(false);
    auto* label = object->AddComponent<engine::Text>();
    auto* localized = object->AddComponent<morvik::LocalizedText>();
    localized->textID = "name";
    localized->XXX = "Ann";
    localized->capitalized = true;
    object->SetActive(true);
    // Substitution and capitals both apply: "XXX here" takes in "Ann" and comes out as "ANN HERE".
    EXPECT_EQ(label->text, "ANN HERE");
    // The world is local to this test, so the current-world pointer must be cleared before it goes
    // out of scope.
    engine::World::SetCurrent(nullptr);
}

TEST(LangTest, AnUnknownKeyTranslatesToItself) {
    EXPECT_EQ(MorvikGames::i18n::Lang::Instance().translate("no.such.key"), "no.such.key");
}

TEST(MyLangUtilTest, TheSameKeyScramblesAndRestores) {
    using MorvikGames::i18n::MyLangUtil;
    const std::u16string key = u"k3y!";
    const std::u16string text = u"红包*";
    const std::u16string scrambled = MyLangUtil::Encrypt(text, key);
    EXPECT_NE(scrambled, text);
    // Characters are combined by XOR with the key: 0x7EA2 ^ 0x6B = 0x7EC9. A second XOR with the
    // same key undoes it, which is why Decrypt restores the text.
    EXPECT_EQ(scrambled[0], static_cast<char16_t>(u'红' ^ u'k'));
    EXPECT_EQ(MyLangUtil::Decrypt(scrambled, key), text);
}

}  // namespace
