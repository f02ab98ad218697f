// Outlines from path data, flattened and filled into a coverage mask; pictures the game
// draws itself, uploaded once per change.
#include <gtest/gtest.h>

#include "PuzzleScene.h"
#include "engine/core/VectorPath.h"
#include "engine/render/CoverageRaster.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FramePresenter.h"
#include "engine/ui/RawImage.h"

namespace engine::test {

namespace {

int At(const std::vector<uint8_t>& mask, int width, int x, int y) {
    return mask[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

}  // namespace

TEST(VectorPathTest, ReadsAbsoluteAndRelativeCommands) {
    auto path =
        VectorPath::ParseSvg("M 10 20 L 30,20 q 0 10 -10 10 C 10 30 5 25 10 20 Z m 1 1 h 2 v 2 z");
    ASSERT_TRUE(path);
    using Op = VectorPath::Op;
    EXPECT_EQ(path->ops, (std::vector<Op>{Op::Move, Op::Line, Op::Quad, Op::Cubic, Op::Close,
                                          Op::Move, Op::Line, Op::Line, Op::Close}));
    // Relative pieces start from the point before; m after Z from the subpath's start.
    EXPECT_EQ(path->points[2], (Vector2{30, 30}));
    EXPECT_EQ(path->points[3], (Vector2{20, 30}));
    EXPECT_EQ(path->points[7], (Vector2{11, 21}));
    EXPECT_EQ(path->points[9], (Vector2{13, 23}));

    for (const char* bad : {"L 1 2", "M 1", "M 1 2 X 3 4", "M 1 2 Q 3 4 5"})
        EXPECT_FALSE(VectorPath::ParseSvg(bad)) << bad;
}

TEST(VectorPathTest, CurvesFlattenWithinTheTolerance) {
    // A quarter circle's cubic from (100, 0) round to (0, 100) about the origin.
    const float k = 55.2285f;
    VectorPath path;
    path.MoveTo({100, 0});
    path.CubicTo({100, k}, {k, 100}, {0, 100});
    path.LineTo({0, 0});
    path.Close();
    for (float tolerance : {2.0f, 0.25f}) {
        const auto polygons = path.Flatten(tolerance);
        ASSERT_EQ(polygons.size(), 1u);
        const auto& p = polygons[0];
        EXPECT_EQ(p.front(), (Vector2{100, 0}));
        // Every point but the corner lies on the circle (the cubic strays by 0.03).
        for (size_t i = 0; i + 1 < p.size(); ++i) EXPECT_NEAR(p[i].Length(), 100.0f, 0.1f);
        // Each chord's middle lies within the tolerance of the arc.
        for (size_t i = 0; i + 2 < p.size(); ++i)
            EXPECT_GT(((p[i] + p[i + 1]) / 2).Length(), 100.0f - tolerance);
    }
    EXPECT_GT(path.Flatten(0.25f)[0].size(), path.Flatten(2.0f)[0].size());
}

TEST(CoverageRasterTest, FillsInsideWithSmoothEdges) {
    // A square 2..8 with a half-pixel edge at x = 8.5 on the right.
    const std::vector<std::vector<Vector2>> square{{{2, 2}, {8.5f, 2}, {8.5f, 8}, {2, 8}}};
    const auto mask = RasteriseCoverage(square, 10, 10);
    ASSERT_EQ(mask.size(), 100u);
    EXPECT_EQ(At(mask, 10, 5, 5), 255);
    EXPECT_EQ(At(mask, 10, 1, 5), 0);
    EXPECT_EQ(At(mask, 10, 5, 9), 0);
    EXPECT_NEAR(At(mask, 10, 8, 5), 128, 1);  // half covered
    int total = 0;
    for (uint8_t v : mask) total += v;
    EXPECT_NEAR(total / 255.0, 6.5 * 6, 0.1);  // the area, in pixels
}

TEST(CoverageRasterTest, FillRulesDifferOnlyWhereWindingIsTwo) {
    // Two squares wound the same way, the inner one inside the outer one.
    const std::vector<std::vector<Vector2>> nested{{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                                   {{3, 3}, {7, 3}, {7, 7}, {3, 7}}};
    const auto nonZero = RasteriseCoverage(nested, 10, 10, FillRule::NonZero);
    const auto evenOdd = RasteriseCoverage(nested, 10, 10, FillRule::EvenOdd);
    EXPECT_EQ(At(nonZero, 10, 5, 5), 255);
    EXPECT_EQ(At(evenOdd, 10, 5, 5), 0);
    EXPECT_EQ(At(nonZero, 10, 1, 1), 255);
    EXPECT_EQ(At(evenOdd, 10, 1, 1), 255);
    // Parts outside the mask are cut off, not wrapped round.
    const std::vector<std::vector<Vector2>> beyond{{{-5, -5}, {3, -5}, {3, 3}, {-5, 3}}};
    const auto cut = RasteriseCoverage(beyond, 4, 4);
    EXPECT_EQ(At(cut, 4, 0, 0), 255);
    EXPECT_EQ(At(cut, 4, 3, 0), 0);
    EXPECT_EQ(At(cut, 4, 0, 3), 0);
}

TEST(RawImageTest, PixelsAreUploadedOncePerChangeAndPresented) {
    World world;
    World::SetCurrent(&world);
    auto renderer = CreateNullRenderer(540, 960);
    GameObject* canvas = scenes::MakeCanvas(world);
    auto* go = world.CreateGameObject("Picture", canvas);
    go->transform().sizeDelta = {100, 100};
    auto* image = go->AddComponent<RawImage>();
    FramePresenter presenter;
    const auto frame = [&] {
        world.Step(1.0f / 60);
        return presenter.RenderFrame(world, *renderer, Color::FromRgb(0));
    };
    EXPECT_TRUE(frame());  // nothing to draw yet
    image->Resize(4, 2);
    image->EditPixels()[3] = 255;
    image->MarkChanged();
    EXPECT_TRUE(frame());
    EXPECT_EQ(renderer->stats().pixelUploads, 1);
    EXPECT_FALSE(frame());  // the same picture is neither uploaded nor presented again
    EXPECT_EQ(renderer->stats().pixelUploads, 1);
    image->EditPixels()[7] = 255;
    image->MarkChanged();
    EXPECT_TRUE(frame());  // same texture, new pixels: a new picture
    EXPECT_EQ(renderer->stats().pixelUploads, 2);
    // Too few pixels for the size asked: no texture rather than a read past the end.
    const std::vector<uint8_t> few(8);
    EXPECT_EQ(renderer->PixelTexture("x", 4, 4, few, 1), nullptr);
}

}  // namespace engine::test
