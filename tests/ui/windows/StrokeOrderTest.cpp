/*
 * Checks the writing of a character stroke by stroke, first the timing alone and then the picture
 * in the explanation window. The timeline tests need no scene. The window tests replace the stroke
 * table with a small one made here, tap a character and sample single pixels at chosen moments.
 * Those moments follow from the stroke lengths and the brush speed, so changing the speed, the
 * lift or the outlines means working out the waits again.
 */
#include <gtest/gtest.h>

#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "puzzle/StrokeTable.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/ExplainCharItem.h"
#include "ui/windows/ExplainWindow.h"
#include "ui/windows/StrokeOrderView.h"
#include "ui/windows/StrokeTimeline.h"

namespace {

using engine::Vector2;

TEST(StrokeTimelineTest, StrokesFollowOneAnotherAtOneBrushSpeed) {
    // A long stroke, a dot shorter than the shortest time, a stroke of no length.
    const StrokeTimeline timeline({780, 40, 0});
    // Time is length divided by speed, but at least kShortest, which also gives the stroke of no
    // length a visible duration.
    ASSERT_EQ(timeline.strokes(), 3u);
    const float first = 780 / StrokeTimeline::kSpeed;
    EXPECT_FLOAT_EQ(timeline.DurationOf(0), first);
    EXPECT_FLOAT_EQ(timeline.DurationOf(1), StrokeTimeline::kShortest);
    EXPECT_FLOAT_EQ(timeline.DurationOf(2), StrokeTimeline::kShortest);
    EXPECT_FLOAT_EQ(timeline.StartOf(1), first + StrokeTimeline::kLift);
    // Three strokes have two lifts between them; none follows the last.
    EXPECT_FLOAT_EQ(timeline.Duration(),
                    first + 2 * StrokeTimeline::kShortest + 2 * StrokeTimeline::kLift);
    struct Case {
        size_t stroke;
        float time, progress;
    };
    // Covers start, middle and end of a stroke, then the lift, where the next stroke is still at
    // 0. Half of stroke 1 at 0.125 s means a shortest time of 0.25 s. Long after the end a stroke
    // stays at 1, and index 3, past the last stroke, gives 0.
    for (const Case c :
         {Case{0, 0, 0}, Case{0, first / 2, 0.5f}, Case{0, first, 1}, Case{1, first + 0.1f, 0},
          Case{1, timeline.StartOf(1) + 0.125f, 0.5f}, Case{2, 100, 1}, Case{3, 100, 0}})
        EXPECT_NEAR(timeline.Progress(c.stroke, c.time), c.progress, 1e-5f)
            << "stroke " << c.stroke << " at " << c.time;
    // 30 across and 40 down is 50, plus 10 straight down.
    EXPECT_FLOAT_EQ(StrokeTimeline::Length({{0, 0}, {30, 40}, {30, 50}}), 60);
}

// A table with one character, 风, as two strokes (box units, y down): a bar across
// the box written left to right, then a small dot below it.
std::shared_ptr<const StrokeTable> TwoStrokeTable() {
    CharacterStroke bar, dot;
    bar.outline.MoveTo({100, 400});
    bar.outline.LineTo({900, 400});
    bar.outline.QuadTo({910, 430}, {900, 460});
    bar.outline.LineTo({100, 460});
    bar.outline.Close();
    // The brush follows this middle line, 780 units long; the outline around it gives the shape.
    bar.median = {{110, 430}, {890, 430}};
    dot.outline.MoveTo({470, 600});
    dot.outline.LineTo({550, 600});
    dot.outline.LineTo({550, 680});
    dot.outline.LineTo({470, 680});
    dot.outline.Close();
    dot.median = {{500, 620}, {520, 660}};
    std::map<char32_t, CharacterStrokes> characters;
    characters[U'风'].strokes = {bar, dot};
    // Sent through Encode and Decode, so the view works on a table that has been through its
    // stored form.
    return std::make_shared<const StrokeTable>(
        *StrokeTable::Decode(StrokeTable::Encode(characters)));
}

class StrokeOrderTest : public game_test::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        EnterLevel();
        data.idiomId = 4;  // 风和日丽
        OpenWindow(WindowType::ExplainWindow, &data);
        window = dynamic_cast<ExplainWindow*>(ShownWindow(WindowType::ExplainWindow));
        ASSERT_NE(window, nullptr);
        const auto table = TwoStrokeTable();
        // All four items get the table, but it holds just 风, so the other three are characters
        // without strokes.
        for (ExplainCharItem* item : window->charsText) item->Strokes->table = table;
        feng = window->charsText[0];
        // Let the opening finish before anything is tapped or timed.
        Wait(0.5);  // the window's opening
    }
    enum class Look { Empty, Guide, Brush, Ink };
    // What the picture shows at a point of the box.
    Look At(Vector2 box) const {
        const engine::RawImage& p = *feng->Strokes->picture;
        // Scales box units to picture pixels. Pixels are stored row by row, four bytes each, with
        // y running down as in the box.
        const float k = static_cast<float>(StrokeOrderView::kPixels) / StrokeTable::kBox;
        const size_t x = static_cast<size_t>(box.x * k), y = static_cast<size_t>(box.y * k);
        const uint8_t* px = &p.pixels()[(y * static_cast<size_t>(p.pixelWidth()) + x) * 4];
        // Allows a difference of less than 2 out of 255, for rounding when colours become bytes.
        const auto is = [&](engine::Color c) {
            return std::abs(px[0] - c.r * 255) < 2 && std::abs(px[1] - c.g * 255) < 2 &&
                   std::abs(px[2] - c.b * 255) < 2;
        };
        // Checked first, since colour means nothing at zero alpha.
        if (px[3] == 0) return Look::Empty;
        if (px[3] == 255 && is(StrokeOrderView::kInk)) return Look::Ink;
        if (px[3] == 255 && is(StrokeOrderView::kBrush)) return Look::Brush;
        if (is(StrokeOrderView::kGuide) && std::abs(px[3] - StrokeOrderView::kGuide.a * 255) < 2)
            return Look::Guide;
        // A blended edge pixel matches no look and fails the test, so sample points must lie well
        // inside a shape or well outside all of them.
        ADD_FAILURE() << "unexpected pixel " << int(px[0]) << "," << int(px[1]) << "," << int(px[2])
                      << "," << int(px[3]);
        return Look::Empty;
    }
    // Two points on the bar's middle line, one inside the dot's square from 470 to 550 by 600 to
    // 680, and one above both strokes.
    static constexpr Vector2 kBarLeft{200, 430}, kBarRight{800, 430}, kDot{510, 640},
        kOutside{510, 200};
    ExplainWindowData data{0};
    ExplainWindow* window = nullptr;
    ExplainCharItem* feng = nullptr;
};

TEST_F(StrokeOrderTest, TappingACharacterWritesItStrokeByStroke) {
    StrokeOrderView& view = *feng->Strokes;
    EXPECT_FALSE(view.showing());
    ASSERT_TRUE(Click(feng->CharClick));
    EXPECT_TRUE(view.playing());
    EXPECT_TRUE(view.showing());
    EXPECT_FALSE(feng->Char->enabled());   // the picture replaces the text
    // No frame has passed since the tap, so the first picture is drawn by the tap itself.
    EXPECT_EQ(At(kBarLeft), Look::Guide);  // the whole character shows faintly first
    EXPECT_EQ(At(kOutside), Look::Empty);

    // From x = 110 the brush has reached about 470, past the left point at 200 and short of the
    // right one at 800.
    Wait(0.3);  // the brush is about 360 units along the bar
    EXPECT_EQ(At(kBarLeft), Look::Brush);
    EXPECT_EQ(At(kBarRight), Look::Guide);
    EXPECT_EQ(At(kDot), Look::Guide);
    // Now 0.75 s in all. At about 1200 units a second the bar takes 0.65 s.
    Wait(0.45);  // the bar is written, the brush lifted before the dot
    EXPECT_EQ(At(kBarLeft), Look::Ink);
    EXPECT_EQ(At(kBarRight), Look::Ink);
    EXPECT_EQ(At(kDot), Look::Guide);
    // At 1.15 s the lift and the dot's shortest time of 0.25 s are over too.
    Wait(0.4);
    EXPECT_EQ(At(kDot), Look::Ink);
    EXPECT_FALSE(view.playing());
    EXPECT_TRUE(view.showing());  // the written character stays

    ASSERT_TRUE(Click(feng->CharClick));  // again: from the first stroke
    EXPECT_TRUE(view.playing());
    EXPECT_EQ(At(kBarRight), Look::Guide);
    // About 240 units, to x = 350: the left point is being written again.
    Wait(0.2);
    EXPECT_EQ(At(kBarLeft), Look::Brush);

    ASSERT_TRUE(Click(window->closeBtn));  // closing stops the writing
    // Checked straight after the click, without waiting for the window to go.
    EXPECT_FALSE(view.playing());
    EXPECT_FALSE(view.showing());
    EXPECT_TRUE(feng->Char->enabled());
}

TEST_F(StrokeOrderTest, ACharacterWithoutStrokesShowsATipAndNothingElse) {
    // 和, which the small table does not hold.
    ExplainCharItem* he = window->charsText[1];
    ASSERT_TRUE(Click(he->CharClick));
    EXPECT_EQ(game_test::CurrentTip(), ExplainCharItem::kNoStrokesTip);
    EXPECT_FALSE(he->Strokes->showing());
    EXPECT_TRUE(he->Char->enabled());

    // Opening the window on another idiom takes a written character away.
    ASSERT_TRUE(Click(feng->CharClick));
    // Shorter than the bar's 0.65 s, so the other idiom arrives while the brush is still moving.
    Wait(0.5);
    data.idiomId = 0;
    OpenWindow(WindowType::ExplainWindow, &data);
    EXPECT_FALSE(feng->Strokes->showing());
}

}  // namespace
