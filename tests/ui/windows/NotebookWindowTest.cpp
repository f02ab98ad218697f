/*
 * Checks the notebook of solved idioms from its store to its window: noting, reloading, listing,
 * searching and opening an explanation. Entries come in by solving a level or by calling Add
 * directly, and the window turns them into rows by looking them up in the idiom table. Search
 * picks a subset of those rows, which the scroll list then binds to row objects. The helpers look
 * at both ends, Listed at the chosen data and RowObjects at what is on screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/IdiomNotebook.h"
#include "puzzle/IdiomTable.h"
#include "support/i18n/ChineseScript.h"
#include "tests/LogCapture.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/UIScrollControl.h"
#include "ui/windows/ExplainCharItem.h"
#include "ui/windows/ExplainWindow.h"
#include "ui/windows/NotebookButton.h"
#include "ui/windows/NotebookItem.h"
#include "ui/windows/NotebookWindow.h"

namespace {

class NotebookWindowTest : public game_test::MainSceneFixture {
protected:
    // Dereferences the current instance without a check, so a scene holding the notebook must be
    // loaded.
    static IdiomNotebook& Notebook() { return *IdiomNotebook::Instance(); }
    // Searched for on each call, so it still finds the right button after the scene is loaded
    // again.
    NotebookButton* Button() { return world.FindObjectOfType<NotebookButton>(); }
    NotebookWindow* Window() {
        return dynamic_cast<NotebookWindow*>(ShownWindow(WindowType::NotebookWindow));
    }
    // The words of the rows listed, in list order.
    static std::vector<std::string> Listed(const NotebookWindow& w) {
        // Shown() yields indices into Rows(), not rows, so the order of the result is the order of
        // the indices.
        std::vector<std::string> out;
        for (int k : w.Shown()) out.emplace_back(w.Rows()[static_cast<size_t>(k)].word);
        return out;
    }
    // The row objects bound to data, top first.
    static std::vector<NotebookItem*> RowObjects(const NotebookWindow& w) {
        std::vector<NotebookItem*> out;
        for (const auto& child : w.list->all_child_list)
            out.push_back(child.go->GetComponent<NotebookItem>());
        return out;
    }
};

TEST_F(NotebookWindowTest, SolvedIdiomsAreNotedWithTheirLevelOnceAndSurviveARestart) {
    ASSERT_NE(IdiomNotebook::Instance(), nullptr);
    EXPECT_FALSE(Button()->badge->activeSelf());  // nothing to count yet
    EnterLevel();
    SolveLevel();
    const int solved = Notebook().Count();
    ASSERT_GT(solved, 1);
    for (const NotebookEntry& e : Notebook().Entries()) EXPECT_EQ(e.level, 1) << e.word;
    // A copy, so it outlives the scene load that follows.
    const std::vector<NotebookEntry> before = Notebook().Entries();

    // Loading the main scene again stands for the restart: the entries must come back with the
    // same words and ids.
    ASSERT_TRUE(engine::Scenes::Load(app::kMainScene));
    Wait(0.1);
    ASSERT_NE(IdiomNotebook::Instance(), nullptr);
    ASSERT_EQ(Notebook().Count(), solved);
    for (size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(Notebook().Entries()[k].word, before[k].word);
        EXPECT_EQ(Notebook().Entries()[k].id, before[k].id);
    }
    // The fixture's pointer is fetched again, since the load built the scene anew.
    home = screens->mainScene.Get();
    EXPECT_TRUE(Button()->badge->activeSelf());
    EXPECT_EQ(Button()->count->text, std::to_string(solved));

    // The same idioms solved again in a later level are not noted twice.
    for (const NotebookEntry& e : before) EXPECT_FALSE(Notebook().Add(e.id, e.word, 2));
    // Add returned false for each known idiom, even with level 2 in place of 1, and the count did
    // not grow.
    EXPECT_EQ(Notebook().Count(), solved);
}

TEST_F(NotebookWindowTest, ListsNewestFirstAndSearchesByCharacterOrPinyin) {
    // Solved in this order: 一心一意, 风和日丽, 万紫千红, 千方百计.
    Notebook().Add(0, "一心一意", 1);
    Notebook().Add(4, "风和日丽", 2);
    Notebook().Add(7, "万紫千红", 5);
    Notebook().Add(10, "千方百计", 6);
    Wait(0.1);
    EXPECT_EQ(Button()->count->text, "4");
    ASSERT_TRUE(Click(Button()));
    Wait(0.6);
    NotebookWindow* w = Window();
    ASSERT_NE(w, nullptr);
    using Words = std::vector<std::string>;
    // The reverse of the order in which they were added.
    EXPECT_EQ(Listed(*w), (Words{"千方百计", "万紫千红", "风和日丽", "一心一意"}));
    EXPECT_EQ(w->summary->text, "共 4 个成语");
    const std::vector<NotebookItem*> rows = RowObjects(*w);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0]->word->text, "千方百计");
    EXPECT_EQ(rows[0]->pron->text, "qiān fāng bǎi jì");
    EXPECT_EQ(rows[0]->level->text, "第 6 关");

    struct Case {
        const char* typed;
        Words found;
    };
    // Characters and pinyin both match, with tone marks, spaces and letter case optional. A match
    // may begin at a later syllable, as "qian" does in 万紫千红, but not inside one: "ong" finds
    // nothing although hóng ends in it. The empty text brings back the whole list.
    const Case cases[] = {
        {"千", {"千方百计", "万紫千红"}},
        {"qian", {"千方百计", "万紫千红"}},
        {"qiān fāng", {"千方百计"}},
        {"yixin", {"一心一意"}},
        {"FENG he", {"风和日丽"}},
        {"風和", {"风和日丽"}},  // the traditional form the table gives
        {"zi qian hong", {"万紫千红"}},
        {"ong", {}},
        {"雪", {}},
        {"", {"千方百计", "万紫千红", "风和日丽", "一心一意"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The list follows the text at once; no frame passes before the checks.
        w->search->SetText(c.typed);
        EXPECT_EQ(Listed(*w), c.found);
        // The message shows exactly when nothing matched, with a text of its own, different in
        // purpose from the one for an empty notebook.
        EXPECT_EQ(w->empty->gameObject()->activeSelf(), c.found.empty());
        if (c.found.empty()) {
            EXPECT_EQ(w->empty->text, NotebookWindow::kNoMatchText);
        } else {
            EXPECT_EQ(RowObjects(*w)[0]->word->text, c.found[0]);
        }
    }

    // In traditional characters a row shows the table's own form, in place.
    using MorvikGames::i18n::ChineseScript;
    // Narrows the list to one row, so row 0 is 风和日丽 while the script changes.
    w->search->SetText("風和");
    ASSERT_TRUE(ChineseScript::SetTraditional(true));
    EXPECT_EQ(RowObjects(*w)[0]->word->text, "風和日麗");
    ChineseScript::SetTraditional(false);
    EXPECT_EQ(RowObjects(*w)[0]->word->text, "风和日丽");
    // The script setting is static, so it is put back for the tests that follow.
    ChineseScript::Reset();
}

// EnterLevel is left out on purpose: the explanation must find its idiom without a puzzle having
// been opened.
TEST_F(NotebookWindowTest, ARowOpensItsIdiomsExplanationBeforeAnyLevelWasPlayed) {
    Notebook().Add(5, "事半功倍", 3);
    Notebook().Add(4, "风和日丽", 3);
    NotebookWindow* w = dynamic_cast<NotebookWindow*>(OpenWindow(WindowType::NotebookWindow));
    ASSERT_NE(w, nullptr);
    // Row 0 would otherwise be 风和日丽, the newer entry; the search makes 事半功倍 the row that is
    // clicked.
    w->search->SetText("shi ban");
    ASSERT_EQ(Listed(*w), (std::vector<std::string>{"事半功倍"}));
    ASSERT_TRUE(Click(RowObjects(*w)[0]));
    Wait(0.6);
    auto* explain = dynamic_cast<ExplainWindow*>(ShownWindow(WindowType::ExplainWindow));
    ASSERT_NE(explain, nullptr);
    EXPECT_EQ(explain->charsText[0]->Char->text, "事");
    EXPECT_EQ(explain->charsText[1]->Pron->text, "bàn");
    EXPECT_NE(explain->Explain->text.find("成语出处：孟子"), std::string::npos);
    EXPECT_NE(Window(), nullptr);  // the notebook waits under it

    // The explanation lies on top, so it is closed before the notebook beneath it.
    ASSERT_TRUE(Click(explain->closeBtn));
    Wait(0.3);
    ASSERT_TRUE(Click(w->closeBtn));
    Wait(0.3);
    EXPECT_EQ(Window(), nullptr);
    // The next opening starts from the whole notebook again.
    w = dynamic_cast<NotebookWindow*>(OpenWindow(WindowType::NotebookWindow));
    // The search "shi ban" was still in place at closing. Both it and its one-row result must be
    // gone.
    EXPECT_EQ(w->search->text(), "");
    EXPECT_EQ(w->Shown().size(), 2u);
}

TEST_F(NotebookWindowTest, AnEmptyNotebookSaysHowItFills) {
    NotebookWindow* w = dynamic_cast<NotebookWindow*>(OpenWindow(WindowType::NotebookWindow));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Rows().empty());
    EXPECT_TRUE(w->empty->gameObject()->activeSelf());
    // Nothing noted yet gives a different message from a search without a match.
    EXPECT_EQ(w->empty->text, NotebookWindow::kEmptyText);
    EXPECT_TRUE(w->list->all_child_list.empty());
}

// A saved id is a hint and the word decides: 顺水推舟 was saved with 9 and is listed with 11. An entry
// whose word the table lacks gets no row.
TEST_F(NotebookWindowTest, EntriesAreFoundAgainByWordWhenTheTableIdsMove) {
    Notebook().Add(9, "顺水推舟", 4);    // now at 11
    Notebook().Add(3, "意气风发", 4);    // still at 3
    Notebook().Add(300, "画蛇添足", 4);  // no longer in the table
    // In place before the window opens, so that it catches what the lookup logs.
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    NotebookWindow* w = dynamic_cast<NotebookWindow*>(OpenWindow(WindowType::NotebookWindow));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Rows().size(), 2u);
    EXPECT_EQ(w->Rows()[0].id, 3);
    EXPECT_EQ(w->Rows()[1].id, 11);
    EXPECT_EQ(w->Rows()[1].word, "顺水推舟");
    // One warning in all, though one entry moved and another was dropped.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
