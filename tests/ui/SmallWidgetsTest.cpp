// The circular image's fan and the canvas scale fix.
#include <gtest/gtest.h>

#include "ui/CanvasScaleFix.h"
#include "ui/CircleImage.h"

namespace {

TEST(CircleImageTest, FanShapesAndClampedSettings) {
    struct Case {
        const char* what;
        int segements;
        float fill;
        bool topRect;
        size_t vertices, triangles;
    };
    const Case cases[] = {
        {"full circle of 8", 8, 1, false, 1 + 8, 8},
        {"half of 8, open", 8, 0.5f, false, 1 + 4, 3},
        {"lower half with the square top", 8, 1, true, 1 + 5 + 2, 7},
        {"fewer than three steps make a triangle", 2, 1, false, 1 + 3, 3},
        {"zero steps too", 0, 1, false, 1 + 3, 3},
        {"a fill above 1 is a full circle", 8, 3, false, 1 + 8, 8},
        {"a fill below 0 draws no rim", 8, -1, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CircleImage image;
        image.segements = c.segements;
        image.fillPercent = c.fill;
        image.IsTopRect = c.topRect;
        engine::UiMesh mesh;
        image.BuildFan(mesh, {-50, -50, 100, 100}, engine::Color::White());
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        EXPECT_EQ(mesh.indices.size(), 3 * c.triangles);
        for (int index : mesh.indices) EXPECT_LT(static_cast<size_t>(index), mesh.vertices.size());
    }
}

TEST(CircleImageTest, TheCircleIsCentredWhateverThePivot) {
    CircleImage image;
    image.segements = 4;
    engine::UiMesh mesh;
    image.BuildFan(mesh, {0, 0, 100, 100}, engine::Color::White());  // pivot at the corner
    ASSERT_EQ(mesh.vertices.size(), 5u);
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, 50);
    EXPECT_FLOAT_EQ(mesh.vertices[1].position.x, 100);  // angle 0: the right edge
    EXPECT_NEAR(mesh.vertices[2].position.y, 0, 1e-4);  // then clockwise: the bottom
    EXPECT_FLOAT_EQ(mesh.vertices[1].uv.x, 1);
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.y, 0.5f);
}

TEST(CanvasScaleFixTest, SquatScreensMatchTheHeight) {
    EXPECT_FLOAT_EQ(CanvasScaleFix::MatchFor(1080, 1920), 0.5f);
    EXPECT_FLOAT_EQ(CanvasScaleFix::MatchFor(1536, 2048), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScaleFix::MatchFor(1000, 1350), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScaleFix::MatchFor(1000, 1351), 0.5f);
}

}  // namespace
