/*
 * These tests check UI images on two levels. The radial tests call the mesh builder directly and
 * measure the resulting triangles and vertices. The UiWorld tests build objects under the
 * fixture's canvas, draw them with UiRenderer::RenderFrame and then read the renderer: either its
 * counters, which run on from frame to frame, or the draws recorded by a wrapper that keeps the
 * latest frame only. Expected counts are therefore totals since the renderer was made, while
 * expected texture sizes belong to one frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace engine::test {

namespace {
// Adds up half the absolute cross product of two edges of each triangle. Winding does not matter,
// but overlapping triangles count twice, so a sweep that covers some part twice shows up as too
// much area. An empty mesh gives 0.
float MeshArea(const UiMesh& m) {
    float area = 0;
    // Adding 2 to i, not subtracting it from the unsigned size, keeps an empty index list from
    // wrapping round to a huge bound.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 a = m.vertices[static_cast<size_t>(m.indices[i])].position;
        Vector2 b = m.vertices[static_cast<size_t>(m.indices[i + 1])].position;
        Vector2 c = m.vertices[static_cast<size_t>(m.indices[i + 2])].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}
}  // namespace

TEST(ImageRadialTest, FilledAreaFollowsTheAmountOnASquare) {
    using O = Image::Origin360;
    for (O origin : {O::Top, O::Right, O::Bottom, O::Left})
        for (bool cw : {true, false})
            for (float amount : {0.0f, 0.1f, 0.125f, 0.3f, 0.5f, 0.77f, 1.0f}) {
                // A new mesh for each combination, so the area belongs to one sweep alone.
                UiMesh m;
                Image::BuildRadial360(m, {-50, -50, 100, 100}, Color::White(), amount, origin, cw);
                // On a square the swept area is proportional only at multiples of 1/8; in
                // between it follows tan(). Check exact values where they are exact.
                float expected = 10000 * amount;
                // 0, 0.125, 0.5 and 1 leave no remainder and are held to 1 unit of area. 0.3 * 8 =
                // 2.4 leaves 0.4 and takes the loose check.
                if (std::fmod(amount * 8, 1.0f) < 1e-4f) {
                    EXPECT_NEAR(MeshArea(m), expected, 1) << amount;
                } else {
                    // Amount 0.1 turns 36 degrees and covers 50 * 50 * tan(36°) / 2, about 908,
                    // where a linear share would be 1000. The slack of 600 takes in that gap.
                    EXPECT_NEAR(MeshArea(m), expected, 10000 * 0.06f) << amount;
                }
                // Zero area could also come from flat triangles, so an empty fill must have no
                // indices at all.
                if (amount == 0) {
                    EXPECT_TRUE(m.indices.empty());
                }
            }
}

TEST(ImageRadialTest, SweepStartsAtTheOriginAndTurnsTheRightWay) {
    // A quarter from the top, clockwise, covers the upper-right quadrant only.
    UiMesh m;
    Image::BuildRadial360(m, {-50, -50, 100, 100}, Color::White(), 0.25f, Image::Origin360::Top,
                          true);
    // Position y grows upward here, so the upper-right quadrant has both coordinates at or above
    // 0. The small slack admits vertices on the axes that rounding puts just below it.
    for (auto& v : m.vertices) {
        EXPECT_GE(v.position.x, -1e-4f);
        EXPECT_GE(v.position.y, -1e-4f);
    }
    UiMesh ccw;
    Image::BuildRadial360(ccw, {-50, -50, 100, 100}, Color::White(), 0.25f, Image::Origin360::Top,
                          false);
    for (auto& v : ccw.vertices) EXPECT_LE(v.position.x, 1e-4f);
    // uvs follow positions (v runs downward).
    for (auto& v : m.vertices) {
        // The left edge, x = -50, maps to u = 0 and the right edge to 1. The top edge, y = 50,
        // maps to v = 0 and the bottom edge to 1.
        EXPECT_NEAR(v.uv.x, (v.position.x + 50) / 100, 1e-5f);
        EXPECT_NEAR(v.uv.y, 1 - (v.position.y + 50) / 100, 1e-5f);
    }
}

TEST_F(UiWorld, NativeSizeComesFromTheSprite) {
    GameObject* go = MakeImage("coin", {0, 0}, {10, 10});
    auto* image = go->GetComponent<Image>();
    // The sprite has to be in place first, since its size is what replaces the 10 x 10 rectangle.
    image->SetSprite(std::make_shared<Sprite>("Art/Test", Vector2{120, 96}));
    image->SetNativeSize();
    EXPECT_EQ(go->transform().sizeDelta, (Vector2{120, 96}));
}

TEST_F(UiWorld, DrawingFollowsHierarchyAndSkipsHiddenGroups) {
    auto renderer = CreateNullRenderer(1080, 1920);
    MakeImage("a", {0, 0}, {100, 100});
    GameObject* window = MakeImage("window", {0, 0}, {100, 100});
    MakeImage("child", {0, 0}, {100, 100}, window);
    UiRenderer::RenderFrame(world, *renderer);
    EXPECT_EQ(renderer->stats().drawCalls, 3);
    auto* group = window->AddComponent<CanvasGroup>();
    group->alpha = 0;  // an invisible group is not drawn at all
    UiRenderer::RenderFrame(world, *renderer);
    // The counter was not reset: 3 draws from the first frame plus 1 for "a". Alpha 0 on the
    // window takes its child out as well.
    EXPECT_EQ(renderer->stats().drawCalls, 4);
}

// Guards the texture cache against a scale animation: a new texture for each slightly different
// size would be costly, yet an object at rest must be drawn from one of its exact size.
TEST_F(UiWorld, ScaleAnimationsRasteriseAFewTimesAndSettleOnTheExactSize) {
    auto renderer = CreateNullRenderer(1080, 1920);
    GameObject* go = MakeImage("cell", {0, 0}, {110, 110});
    go->GetComponent<Image>()->SetSprite(std::make_shared<Sprite>("Art/Cell", Vector2{110, 110}));
    GameObject* label = world.CreateGameObject("label", go);
    label->transform().sizeDelta = {110, 110};
    label->AddComponent<Text>()->text = "成";
    // One displayed frame: components update first, then the result is drawn, so a scale set
    // before the call is what gets rendered.
    auto frame = [&] {
        world.Step(1.0f / 60);
        UiRenderer::RenderFrame(world, *renderer);
    };
    for (int i = 0; i < 5; ++i) frame();
    // Five frames at an unchanged size share one sprite texture and one text texture.
    EXPECT_EQ(renderer->stats().spriteRasterised, 1);
    EXPECT_EQ(renderer->stats().textRasterised, 1);
    // A window opening from scale 0.2 to 1 over 30 frames.
    for (int i = 0; i <= 30; ++i) {
        // Halfway, at i = 15, s is 0.6 and the 110-unit cell is drawn 66 pixels wide. Each of the
        // 31 frames has its own size.
        float s = 0.2f + 0.8f * static_cast<float>(i) / 30;
        go->transform().localScale = {s, s, 1};
        frame();
    }
    // The 1 is the texture from before the animation; the 31 sizes may add 10 at most.
    EXPECT_LE(renderer->stats().spriteRasterised, 1 + 10);
    EXPECT_LE(renderer->stats().textRasterised, 1 + 10);
    // The animation's count is only bounded, not fixed, so the later checks compare with the
    // number actually reached.
    long long sprites = renderer->stats().spriteRasterised;
    for (int i = 0; i < 5; ++i) frame();
    // Back at rest at scale 1: the exact size, which is still cached from the start.
    EXPECT_EQ(renderer->stats().spriteRasterised, sprites);
    // The cell now covers 165 x 165 pixels, a size not drawn before.
    go->transform().localScale = {1.5f, 1.5f, 1};
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(renderer->stats().spriteRasterised, sprites + 2);  // one step, then exact
}

// Texture sizes of the draws of one frame, over the null back end.
struct TextureSizes final : Renderer {
    std::unique_ptr<Renderer> inner = CreateNullRenderer(1080, 1920);
    std::vector<std::pair<int, int>> drawn;  // texture size per textured draw
    // Filled together with `drawn`, so one index means the same draw in both lists.
    std::vector<size_t> vertices;            // vertex count per textured draw
    int Width() const override { return inner->Width(); }
    int Height() const override { return inner->Height(); }
    // Clearing here leaves the last frame's draws readable after RenderFrame returns.
    void BeginFrame(Color) override { drawn.clear(), vertices.clear(); }
    void EndFrame() override { inner->EndFrame(); }
    const Texture* SpriteTexture(std::string_view p, int w, int h) override {
        return inner->SpriteTexture(p, w, h);
    }
    const Texture* SlicedSpriteTexture(std::string_view p, int sw, int sh, PixelInsets si, int w,
                                       int h, PixelInsets in) override {
        return inner->SlicedSpriteTexture(p, sw, sh, si, w, h, in);
    }
    const Texture* TextTexture(std::string_view t, int s, bool b) override {
        return inner->TextTexture(t, s, b);
    }
    const Texture* PixelTexture(std::string_view k, int w, int h, std::span<const uint8_t> px,
                                long long revision) override {
        return inner->PixelTexture(k, w, h, px, revision);
    }
    void DrawGeometry(const Texture* t, std::span<const RenderVertex> v,
                      std::span<const int>) override {
        // Geometry without a texture has no size to record and must not shift the indices of the
        // textured draws.
        if (!t) return;
        drawn.emplace_back(t->width, t->height);
        vertices.push_back(v.size());
    }
    void FillRect(PixelRect, Color) override {}
    void SetClip(std::optional<PixelRect>) override {}
    std::vector<uint8_t> ReadPixels() override { return {}; }
    bool SavePng(const std::filesystem::path&) override { return false; }
    bool PollEvents(std::vector<InputEvent>&) override { return true; }
};

// What is drawn gets a texture of the drawn size (no stretch on every frame): a
// sprite in a rectangle of other proportions, a nine-slice panel (composed once into
// one quad's texture), and a fitted sprite, which keeps its proportions.
TEST_F(UiWorld, TexturesAreMadeAtTheSizeTheyAreDrawn) {
    TextureSizes renderer;
    auto image = [&](Vector2 size, std::shared_ptr<Sprite> sprite, Image::Type type, bool fit) {
        GameObject* go = MakeImage("image", {0, 0}, size);
        auto* img = go->GetComponent<Image>();
        img->SetSprite(std::move(sprite));
        img->type = type;
        img->preserveAspect = fit;
        return go;
    };
    // Two of the images share this sprite but are drawn at different sizes, so it needs two
    // textures.
    auto art = std::make_shared<Sprite>("Art/Heart", Vector2{90, 80});
    auto panel =
        std::make_shared<Sprite>("Art/Panel", Vector2{200, 200}, SpriteBorder{40, 40, 40, 40});
    image({430, 200}, art, Image::Type::Simple, false);
    image({520, 310}, panel, Image::Type::Sliced, false);
    image({450, 200}, art, Image::Type::Simple, true);
    // With three frames, a texture remade on every frame would bring the count to 9, not 3.
    for (int i = 0; i < 3; ++i) {
        world.Step(1.0f / 60);
        UiRenderer::RenderFrame(world, renderer);
    }
    using Size = std::pair<int, int>;
    // Draws come in creation order. The fitted 90 x 80 sprite in 450 x 200 scales by the smaller
    // of 450 / 90 = 5 and 200 / 80 = 2.5, which gives 225 x 200.
    EXPECT_EQ(renderer.drawn, (std::vector<Size>{{430, 200}, {520, 310}, {225, 200}}));
    EXPECT_EQ(renderer.vertices[1], 4u) << "the nine-slice is one quad";
    EXPECT_EQ(renderer.inner->stats().spriteRasterised, 3) << "each made once";
}

}  // namespace engine::test
