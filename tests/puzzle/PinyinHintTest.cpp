#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "puzzle/IdiomTable.h"
#include "puzzle/PinyinHint.h"

namespace {

// Level 1 of the fixtures: 一心一意 down cells 24 33 42 51 and 心想事成 across
// 33 32 31 30; the blanks are 33 (心, where they cross), 42 (一) and 31 (事).
// The board is on a canvas with an event system, so presses take the real path.
class PinyinHintTest : public puzzle_test::PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        engine::Canvas::SetScreenSize(1080, 1920);
        engine::GameObject* root = world.Find("Puzzle");
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        world.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        // Board above the tray, as on the puzzle screen, so no tile covers a cell.
        board->transform().localPosition = {0, 400, 0};
        fill->transform().localPosition = {0, -700, 0};
        pinyin = board->gameObject()->AddComponent<PinyinHint>();
        pinyin->table = &generator->idioms;
        fill->pinyinHint = pinyin;
        ASSERT_TRUE(board->LoadLevel(1));
        world.Step(kFrame);
    }

    engine::Vector2 ScreenOf(int cell) {
        const engine::Rect r = Cell(cell)->transform().WorldRect();
        return canvas->WorldToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
    }
    void Down(int cell) { engine::EventSystem::InjectPointerDown(ScreenOf(cell)); }
    void Up(int cell) { engine::EventSystem::InjectPointerUp(ScreenOf(cell)); }
    // Presses the cell for `seconds` of stepped frames and lets go.
    void PressFor(int cell, float seconds) {
        Down(cell);
        world.Advance(seconds);
        Up(cell);
    }
    bool BubbleOver(int cell) { return pinyin->ShownCell() == Cell(cell); }

    engine::Canvas* canvas = nullptr;
    PinyinHint* pinyin = nullptr;
};

TEST_F(PinyinHintTest, HoldOfHalfASecondShowsThePinyinForTwoSeconds) {
    PressFor(31, 0.45f);
    EXPECT_EQ(pinyin->ShownCell(), nullptr);
    EXPECT_EQ(pinyin->levelHints, 0);
    EXPECT_EQ(fill->curSelectedGrids, Cell(31));  // a short press is the tap

    fill->ChangeSelected(Cell(33));
    Down(31);
    world.Advance(0.55f);
    // Shown while the finger is still down, above the cell.
    EXPECT_TRUE(BubbleOver(31));
    EXPECT_EQ(pinyin->ShownText(), "shì");
    EXPECT_EQ(pinyin->levelHints, 1);
    engine::GameObject* bubble = board->gameObject()->Find("PinyinBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_GT(bubble->transform().localPosition.y, Cell(31)->transform().localPosition.y);
    Up(31);
    // The hold took the place of the tap: the current blank stays.
    EXPECT_EQ(fill->curSelectedGrids, Cell(33));

    world.Advance(1.85f);  // 1.9 s after it showed
    EXPECT_TRUE(BubbleOver(31));
    EXPECT_TRUE(bubble->activeSelf());
    world.Advance(0.2f);  // 2.1 s
    EXPECT_EQ(pinyin->ShownCell(), nullptr);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_EQ(pinyin->levelHints, 1);
}

TEST_F(PinyinHintTest, ShortPressesPlayAsTapsDid) {
    // Side by side: a short press on the screen and the cell's own click, on a blank
    // holding a tile and on an empty one, leave the same play.
    struct Case {
        int placeInto;  // gets cell 42's tile first
        int pressed;
    };
    for (const Case& c : {Case{33, 33}, Case{33, 31}}) {
        std::string viaClick[2];
        for (int way = 0; way < 2; ++way) {
            ASSERT_TRUE(board->LoadLevel(1));
            fill->ChangeSelected(Cell(c.placeInto));
            TapTile(42);
            if (way == 0)
                TapCell(c.pressed);
            else
                PressFor(c.pressed, 0.2f);
            viaClick[way] = std::to_string(fill->curSelectedGrids->id) + " " + Label(33) + " " +
                            std::to_string(InTray(42)) + " " +
                            std::to_string(static_cast<int>(Cell(c.pressed)->state));
        }
        EXPECT_EQ(viaClick[1], viaClick[0]) << "press on " << c.pressed;
    }
    EXPECT_EQ(pinyin->levelHints, 0);
}

TEST_F(PinyinHintTest, HoldOnAFilledBlankKeepsItsTile) {
    fill->ChangeSelected(Cell(33));
    TapTile(42);  // a wrong tile: 一 in 心's place, still open
    ASSERT_EQ(Label(33), "一");
    PressFor(33, 0.6f);
    EXPECT_EQ(pinyin->ShownText(), "xīn");  // the missing character's, not the tile's
    EXPECT_EQ(Label(33), "一");
    EXPECT_FALSE(InTray(42));
}

TEST_F(PinyinHintTest, EveryShowingCountsAndTheCountIsTheLevels) {
    PressFor(33, 0.6f);
    PressFor(42, 0.6f);  // moves the bubble
    EXPECT_TRUE(BubbleOver(42));
    EXPECT_EQ(pinyin->ShownText(), "yī");
    PressFor(42, 0.6f);  // again on the same blank: counted again
    EXPECT_EQ(pinyin->levelHints, 3);

    PressFor(24, 0.6f);  // a shown character is no blank: nothing
    EXPECT_EQ(pinyin->levelHints, 3);

    ASSERT_TRUE(board->LoadLevel(1));  // the level again, from scratch
    EXPECT_EQ(pinyin->levelHints, 0);
    EXPECT_EQ(pinyin->ShownCell(), nullptr);
}

TEST_F(PinyinHintTest, BlankThatStopsBeingOneCancels) {
    // Solved while the finger is down: no bubble when the time is up, and the release
    // does what a tap on a solved cell does (nothing).
    Down(31);
    world.Advance(0.2f);
    for (int id : {33, 42, 31}) {
        fill->ChangeSelected(Cell(id));
        TapTile(id);
    }
    ASSERT_FALSE(Cell(31)->isSpaceGrid);
    world.Advance(0.4f);
    Up(31);
    EXPECT_EQ(pinyin->ShownCell(), nullptr);
    EXPECT_EQ(pinyin->levelHints, 0);

    // Shown, then its idiom is solved: the bubble goes at once.
    ASSERT_TRUE(board->LoadLevel(1));
    PressFor(42, 0.6f);
    ASSERT_TRUE(BubbleOver(42));
    for (int id : {33, 42}) {
        fill->ChangeSelected(Cell(id));
        TapTile(id);
    }
    world.Step(kFrame);
    EXPECT_EQ(pinyin->ShownCell(), nullptr);
    EXPECT_EQ(pinyin->levelHints, 1);
}

TEST_F(PinyinHintTest, SyllableComesFromTheCellsPlaceInItsIdiom) {
    const IdiomTable& table = generator->idioms;
    EXPECT_EQ(PinyinHint::SyllableOf(*Cell(33), table), "xīn");  // crossing: the first idiom's
    EXPECT_EQ(PinyinHint::SyllableOf(*Cell(42), table), "yī");
    EXPECT_EQ(PinyinHint::SyllableOf(*Cell(31), table), "shì");

    // A pron that does not pair with the characters gives none; the hold is logged and
    // costs nothing.
    IdiomTable broken = IdiomTable::Parse(
        R"({"idioms": [{"pron": "yī xīn", "word": "一心一意"}, {"pron": "", "word": "一帆风顺"},
                       {"pron": "xīn  xiǎng shì chéng ", "word": "心想事成"}]})");
    EXPECT_EQ(PinyinHint::SyllableOf(*Cell(42), broken), "");
    EXPECT_EQ(PinyinHint::SyllableOf(*Cell(33), broken), "xīn");  // from 心想事成, spaces aside
    pinyin->table = &broken;
    puzzle_test::LogCapture log(puzzle_test::LogCapture::Echo::Quiet);
    PressFor(42, 0.6f);
    EXPECT_EQ(pinyin->ShownCell(), nullptr);
    EXPECT_EQ(pinyin->levelHints, 0);
    EXPECT_TRUE(log.HasPrefix("PinyinHint: no pinyin in the idiom table for cell 42",
                              engine::LogLevel::Warning));
}

}  // namespace
