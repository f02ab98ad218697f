/*
 * Checks how a screen size becomes a scale factor, a viewport and a canvas size. The scale table
 * uses a scaler on its own, while the fixture tests set the static screen size first and then read
 * the canvas.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Canvas.h"

namespace engine::test {

TEST(CanvasScalerTest, ScaleFollowsMatchMode) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float scale;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // Against a reference of 1080 x 1920, Expand takes the smaller of the two ratios and Shrink
    // the larger. For 540 x 1920 the ratios are 0.5 and 1, and an even blend in log space is
    // sqrt(0.5 * 1) = 0.7071.
    const Case cases[] = {
        {M::Expand, 0, {540, 960}, 0.5f},       // same aspect
        {M::Expand, 0, {1080, 1080}, 0.5625f},  // square window: height limits
        {M::Expand, 0, {2160, 1920}, 1.0f},     // wide window: height limits
        {M::Shrink, 0, {2160, 1920}, 2.0f},
        {M::MatchWidthOrHeight, 0, {540, 1920}, 0.5f},
        {M::MatchWidthOrHeight, 1, {540, 1920}, 1.0f},
        {M::MatchWidthOrHeight, 0.5f, {540, 1920}, 0.70710677f},  // log-space blend
    };
    for (const auto& c : cases) {
        CanvasScaler s;
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UiWorld, LetterboxKeepsReferenceAreaCentred) {
    Canvas::SetScreenSize(1080, 1080);  // square window: bars left and right
    Rect view = canvas->ScreenViewport();
    // Height limits the scale to 1080 / 1920 = 0.5625, and 1080 * 0.5625 = 607.5. Each bar is
    // 236.25 wide.
    EXPECT_NEAR(view.width, 607.5f, 1e-3f);
    EXPECT_NEAR(view.height, 1080, 1e-3f);
    EXPECT_NEAR(view.x, (1080 - 607.5f) / 2, 1e-3f);
    EXPECT_EQ(canvas->size(), (Vector2{1080, 1920}));
    // The reference area's top-left corner maps to the viewport's top-left corner.
    Vector2 tl = canvas->WorldToScreen({-540, 960, 0});
    EXPECT_NEAR(tl.x, view.x, 1e-3f);
    EXPECT_NEAR(tl.y, 0, 1e-3f);
    Vector3 back = canvas->ScreenToWorld(tl);
    EXPECT_NEAR(back.x, -540, 1e-3f);
    EXPECT_NEAR(back.y, 960, 1e-3f);
}

TEST_F(UiWorld, UnboxedCanvasGrowsToTheScreen) {
    canvasObject->GetComponent<CanvasScaler>()->letterbox = false;
    // The ratios are 1 and 1.25. Expand keeps 1, so the extra 480 pixels go into the canvas
    // height.
    Canvas::SetScreenSize(1080, 2400);  // taller phone, width matched by Expand
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-6f);
    EXPECT_NEAR(canvas->size().y, 2400, 1e-3f);
    // Refresh copies the size to the transform; it is called by hand because no frame is stepped
    // here.
    canvas->Refresh();
    EXPECT_NEAR(canvasObject->transform().sizeDelta.y, 2400, 1e-3f);
    Rect view = canvas->ScreenViewport();
    EXPECT_EQ(view.width, 1080);
    EXPECT_EQ(view.height, 2400);
}

}  // namespace engine::test
