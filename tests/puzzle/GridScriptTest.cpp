// The board and the tray in traditional characters: a switch in the middle of a level
// redraws the labels in place and leaves play as it was.
#include <gtest/gtest.h>

#include <vector>

#include "PuzzleWorld.h"
#include "support/i18n/ChineseScript.h"

namespace {

using MorvikGames::i18n::ChineseScript;

// Level 1 of the fixtures crosses idiom 0 (cells 24 33 42 51, blanks 33 42) with idiom
// 2 (cells 33 32 31 30, blank 31). Idiom 0 has its traditional form in the table,
// idiom 2 comes from a table made before that field.
const char* kTable = R"({"idioms": [
 {"pron": "qiān jūn yī fà", "word": "千钧一发", "source": "", "expl": "比喻情况万分危急", "trad": "千鈞一髮"},
 {"pron": "yī fān fēng shùn", "word": "一帆风顺", "source": "", "expl": "船挂着满帆顺风行驶"},
 {"pron": "jūn tiān guǎng yuè", "word": "钧天广乐", "source": "", "expl": "天上的音乐"}
]})";

class GridScriptTest : public puzzle_test::PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        ChineseScript::Reset();
        ASSERT_TRUE(generator->Build(kTable));
        ASSERT_TRUE(board->LoadLevel(1));
    }
    void TearDown() override {
        ChineseScript::Reset();
        PuzzleWorld::TearDown();
    }
    void Place(int id) {
        fill->ChangeSelected(Cell(id));
        TapTile(id);
    }
    std::vector<GridState> States() {
        std::vector<GridState> states;
        for (int id : {24, 33, 42, 51, 32, 31, 30}) states.push_back(Cell(id)->state);
        return states;
    }
};

TEST_F(GridScriptTest, ASwitchInTheMiddleOfALevelRedrawsBoardAndTrayInPlace) {
    Place(33);
    world.Step(kFrame);
    const Level* level = board->GetLevel();
    const std::vector<GridState> before = States();
    const Grid* current = fill->curSelectedGrids;
    const int resets = raised.resets;
    ASSERT_EQ(Label(51), "发");

    ASSERT_TRUE(ChineseScript::SetTraditional(true));
    // The table's own form: 发 of hair, not the 發 a character-wise conversion gives.
    EXPECT_EQ(Label(51), "髮");
    EXPECT_EQ(Label(24), "千");
    EXPECT_EQ(Label(33), "鈞") << "the placed tile";
    EXPECT_EQ(Label(42), "") << "a blank stays blank";
    EXPECT_EQ(Label(30), "樂") << "no form in the table: converted";
    EXPECT_EQ(Tile(31)->word->text, "廣");
    EXPECT_EQ(Tile(42)->word->text, "一");
    // Nothing of play moved: same level, same states, same tile in place, same tray.
    EXPECT_EQ(board->GetLevel(), level);
    EXPECT_EQ(States(), before);
    EXPECT_EQ(fill->curSelectedGrids, current);
    EXPECT_EQ(Cell(33)->fillId, 33);
    EXPECT_FALSE(InTray(33));
    EXPECT_TRUE(InTray(42));
    EXPECT_EQ(raised.resets, resets) << "the level was not built again";
    EXPECT_EQ(Cell(33)->wordChar, "钧") << "play keeps judging by the simplified text";

    // Play goes on in traditional and judges as before.
    Place(42);
    Place(31);
    EXPECT_EQ(raised.solved, 2);
    EXPECT_EQ(raised.wrong, 0);
    EXPECT_EQ(Label(42), "一");
    EXPECT_EQ(Label(31), "廣");

    ChineseScript::SetTraditional(false);
    EXPECT_EQ(Label(51), "发");
    EXPECT_EQ(Label(31), "广");
}

TEST_F(GridScriptTest, ALevelLoadedInTraditionalShowsItAndTheNextLevelToo) {
    ChineseScript::SetTraditional(true);
    ASSERT_TRUE(board->LoadLevel(1));
    EXPECT_EQ(Label(51), "髮");
    EXPECT_EQ(Tile(33)->word->text, "鈞");
    // Tiles taken back into the tray and handed out again keep the script.
    Place(33);
    fill->ChangeSelected(Cell(33));
    TapCell(33);
    EXPECT_EQ(Tile(33)->word->text, "鈞");
}

}  // namespace
