// Offscreen rendering with the SDL software renderer: real sprites, real text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "PuzzleScene.h"
#include "RenderTestSupport.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRenderer.h"

namespace engine::test {

namespace {

struct Pixels {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

Pixels Grab(Renderer& r) {
    return {r.ReadPixels(), r.Width(), r.Height()};
}

uint32_t Rgb(Color c) {
    return (uint32_t(std::lround(c.r * 255)) << 16) | (uint32_t(std::lround(c.g * 255)) << 8) |
           uint32_t(std::lround(c.b * 255));
}

size_t DistinctColours(const Pixels& p) {
    std::set<uint32_t> colours;
    for (int y = 0; y < p.h; y += 3)
        for (int x = 0; x < p.w; x += 3) colours.insert(p.At(x, y));
    return colours.size();
}

// Pixels that differ between two frames inside a screen rectangle.
int Differences(const Pixels& a, const Pixels& b, Rect screen) {
    int n = 0;
    for (int y = std::max(0, int(screen.y)); y < std::min(a.h, int(screen.y + screen.height)); ++y)
        for (int x = std::max(0, int(screen.x)); x < std::min(a.w, int(screen.x + screen.width));
             ++x)
            if (a.At(x, y) != b.At(x, y)) ++n;
    return n;
}

Rect ScreenRectOf(const GameObject* go) {
    const Canvas* canvas = Canvas::Of(go);
    Rect r = go->transform().WorldRect();
    Vector2 tl = canvas->WorldToScreen({r.x, r.y + r.height, 0});
    Vector2 br = canvas->WorldToScreen({r.x + r.width, r.y, 0});
    return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
}

std::filesystem::path Shot(const char* name) {
    return std::filesystem::path(IDIOM_BINARY_DIR) / "screenshots" / name;
}

}  // namespace

class SdlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseSourceArt();
        Sprite::ClearCache();
        World::SetCurrent(&world);
        renderer = CreateSdlOffscreenRenderer(540, 960);
        ASSERT_TRUE(renderer);
        if (!Fonts::UsingTrueType()) GTEST_SKIP() << "no CJK font installed";
        canvas = scenes::MakeCanvas(world);
    }
    void Frame() {
        world.Step(1.0f / 60);
        UiRenderer::RenderFrame(world, *renderer);
    }
    World world;
    std::unique_ptr<Renderer> renderer;
    GameObject* canvas = nullptr;
};

TEST(FontsTest, FindsAChineseFont) {
    std::string file = Fonts::FindCjkFont();
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(SdlRenderTest, BoardDrawsArtAndCharacters) {
    auto screen = scenes::BuildPuzzleScreen(world, canvas);
    Frame();
    Pixels withText = Grab(*renderer);
    EXPECT_EQ(renderer->stats().spriteMissing, 0);
    EXPECT_GT(DistinctColours(withText), 200u);  // gradients, art and anti-aliased glyphs
    EXPECT_TRUE(renderer->SavePng(Shot("board.png")));

    // Characters leave ink inside their cells: compare with the same frame without them.
    std::vector<std::string> saved;
    for (auto* t : screen.cellTexts) {
        saved.push_back(t->text);
        t->text.clear();
    }
    Frame();
    Pixels without = Grab(*renderer);
    int total = 0;
    float area = 0;
    for (auto* t : screen.cellTexts) {
        Rect cell = ScreenRectOf(t->gameObject());
        int inked = Differences(withText, without, cell);
        EXPECT_GT(inked, 20) << t->gameObject()->parent()->name;
        total += inked;
        area += cell.width * cell.height;
    }
    EXPECT_GT(total, static_cast<int>(area * 0.08f));
    // Blank cells (no text) are unchanged.
    GameObject* blank = screen.cells[3];
    EXPECT_EQ(Differences(withText, without, ScreenRectOf(blank)), 0);
    for (size_t i = 0; i < saved.size(); ++i) screen.cellTexts[i]->text = saved[i];
}

TEST_F(SdlRenderTest, WindowOverBoardWithRichTextAndDimmedBackdrop) {
    scenes::BuildPuzzleScreen(world, canvas);
    Frame();
    Pixels board = Grab(*renderer);
    GameObject* window = scenes::BuildWindow(world, canvas);
    Frame();
    Pixels popup = Grab(*renderer);
    EXPECT_TRUE(renderer->SavePng(Shot("window.png")));
    // Outside the panel the backdrop darkens what is below.
    uint32_t before = board.At(10, 940), after = popup.At(10, 940);
    auto luma = [](uint32_t c) { return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255); };
    EXPECT_LT(luma(after), luma(before));
    // The title renders text on the ribbon.
    GameObject* title = window->Find("WindowContent/Title");
    ASSERT_NE(title, nullptr);
    Text* titleText = title->GetComponentInChildren<Text>();
    std::string saved = titleText->text;
    titleText->text.clear();
    Frame();
    Pixels noTitle = Grab(*renderer);
    EXPECT_GT(Differences(popup, noTitle, ScreenRectOf(title)), 300);
    titleText->text = saved;

    // A transparent group hides the window completely.
    window->GetComponent<CanvasGroup>()->alpha = 0;
    Frame();
    Pixels hidden = Grab(*renderer);
    EXPECT_EQ(Differences(board, hidden, {0, 0, 540, 960}), 0);
}

TEST_F(SdlRenderTest, NothingIsRasterisedAgainOnLaterFrames) {
    scenes::BuildPuzzleScreen(world, canvas);
    Frame();
    auto first = renderer->stats();
    EXPECT_GT(first.spriteRasterised, 5);
    EXPECT_GT(first.textRasterised, 20);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(renderer->stats().spriteRasterised, first.spriteRasterised);
    EXPECT_EQ(renderer->stats().textRasterised, first.textRasterised);
}

TEST_F(SdlRenderTest, LetterboxFillsBarsOutsideTheReferenceArea) {
    renderer = CreateSdlOffscreenRenderer(800, 600);  // landscape window
    ASSERT_TRUE(renderer);
    scenes::Img(world, canvas, "Background", "Background", {0, 0}, {1080, 1920});
    Frame();
    Pixels p = Grab(*renderer);
    EXPECT_EQ(p.At(5, 300), Rgb(UiRenderer::kLetterboxColor));
    EXPECT_NE(p.At(400, 300), Rgb(UiRenderer::kLetterboxColor));  // the parchment in the middle
    EXPECT_TRUE(renderer->SavePng(Shot("letterbox.png")));
}

// A graphic marked to fill the letter-box covers the whole window; others
// (here a red block reaching past the reference area) stay clipped to it.
TEST_F(SdlRenderTest, LetterboxFillerReachesTheWindowEdges) {
    renderer = CreateSdlOffscreenRenderer(800, 600);
    ASSERT_TRUE(renderer);
    GameObject* back = scenes::Img(world, canvas, "Background", "Background", {0, 0}, {1080, 1920});
    back->GetComponent<Image>()->fillsLetterbox = true;
    GameObject* block = scenes::Img(world, canvas, "Block", nullptr, {-1000, 0}, {400, 400});
    block->GetComponent<Image>()->color = Color::FromRgb(0xC0392B);
    Frame();
    Pixels p = Grab(*renderer);
    const uint32_t bars = Rgb(UiRenderer::kLetterboxColor);
    for (int x : {2, 100, 797}) {
        uint32_t px = p.At(x, 300);
        EXPECT_NE(px, bars) << x;
        EXPECT_NE(px, 0xC0392Bu) << x;
        EXPECT_GT(px >> 16, 0xC0u) << x;  // parchment is light
    }
}

// Canvases drawn later (tips, effects) leave the bars as the screen below left them:
// over a background that fills them and over the flat bars.
TEST_F(SdlRenderTest, LaterCanvasesDoNotRepaintTheBars) {
    renderer = CreateSdlOffscreenRenderer(800, 600);
    ASSERT_TRUE(renderer);
    GameObject* back = scenes::Img(world, canvas, "Background", "Background", {0, 0}, {1080, 1920});
    auto* filler = back->GetComponent<Image>();
    GameObject* tips = scenes::MakeCanvas(world);
    tips->GetComponent<Canvas>()->sortingOrder = 1000;
    scenes::Img(world, tips, "Toast", "Toast", {0, 0}, {600, 160});
    for (bool fills : {true, false}) {
        SCOPED_TRACE(fills ? "filled bars" : "flat bars");
        filler->fillsLetterbox = fills;
        tips->SetActive(false);
        Frame();
        Pixels alone = Grab(*renderer);
        tips->SetActive(true);
        Frame();
        Pixels withTips = Grab(*renderer);
        EXPECT_EQ(Differences(alone, withTips, {0, 0, 200, 600}), 0);
        EXPECT_EQ(Differences(alone, withTips, {600, 0, 200, 600}), 0);
        EXPECT_EQ(withTips.At(2, 300) == Rgb(UiRenderer::kLetterboxColor), !fills);
    }
}

TEST_F(SdlRenderTest, RadialFillCoversItsShare) {
    GameObject* ring =
        scenes::Img(world, canvas, "Ring", nullptr, {0, 0}, {800, 800}, Image::Type::Filled);
    auto* image = ring->GetComponent<Image>();
    image->color = Color::FromRgb(0xC0392B);
    image->fillAmount = 0.25f;
    Frame();
    Pixels p = Grab(*renderer);
    // Clockwise from the top: the upper-right quarter is red, the upper-left is not.
    EXPECT_EQ(p.At(370, 330), 0xC0392Bu);
    EXPECT_NE(p.At(170, 330), 0xC0392Bu);
    EXPECT_NE(p.At(370, 630), 0xC0392Bu);
}

}  // namespace engine::test

namespace engine::test {

// The window back end on SDL's display-less "dummy" video driver: a real window
// object with a software framebuffer.
TEST(SdlWindowTest, WindowBackEndDrawsAndPollsEvents) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    UseSourceArt();
    Sprite::ClearCache();
    World world;
    World::SetCurrent(&world);
    auto renderer = CreateSdlWindowRenderer("test", 360, 640);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->Width(), 360);
    GameObject* canvas = scenes::MakeCanvas(world);
    scenes::Img(world, canvas, "Coin", "Coin", {0, 0}, {600, 480});
    renderer->BeginFrame(Color::Black());
    UiRenderer::Draw(world, *renderer);
    auto pixels = renderer->ReadPixels();
    renderer->EndFrame();
    ASSERT_EQ(pixels.size(), 360u * 640 * 4);
    size_t centre = (320u * 360 + 180) * 4;
    EXPECT_GT(pixels[centre] + pixels[centre + 1], 200);  // gold, not the black clear
    std::vector<InputEvent> events;
    EXPECT_TRUE(renderer->PollEvents(events));
}

// Whatever size is asked for, the texture is exactly that size: one a pixel larger
// would be stretched on every frame it is drawn. Sizes near, off and far from the
// art's own proportions (90 x 80).
TEST_F(SdlRenderTest, SpritesAreRasterisedAtExactlyTheSizeAsked) {
    for (int w = 20; w <= 460; w += 11)
        for (int h : {w * 8 / 9, w * 8 / 9 + 1, w / 2, w}) {
            const Texture* t = renderer->SpriteTexture("Art/Heart", w, h);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->width, w) << w << "x" << h;
            EXPECT_EQ(t->height, h) << w << "x" << h;
        }
}

// A nine-slice composed into one texture: the corners come out as the art's corners
// at the same pixel size, the middle as the art's middle, whatever the stretch.
TEST_F(SdlRenderTest, NineSliceCompositionKeepsCornersAndStretchesTheMiddle) {
    const PixelInsets edges{40, 40, 40, 40};
    const Texture* plain = renderer->SpriteTexture("Art/Board_Panel", 200, 200);
    const Texture* composed =
        renderer->SlicedSpriteTexture("Art/Board_Panel", 200, 200, edges, 500, 300, edges);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(composed->width, 500);
    EXPECT_EQ(composed->height, 300);
    EXPECT_EQ(renderer->SlicedSpriteTexture("Art/Board_Panel", 200, 200, edges, 500, 300, edges),
              composed);  // cached

    auto draw = [&](const Texture* t, float x, float y) {
        const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
        const RenderVertex v[4] = {{{x, y}, Color::White(), {0, 0}},
                                   {{x + w, y}, Color::White(), {1, 0}},
                                   {{x + w, y + h}, Color::White(), {1, 1}},
                                   {{x, y + h}, Color::White(), {0, 1}}};
        const int i[6] = {0, 1, 2, 0, 2, 3};
        renderer->DrawGeometry(t, v, i);
    };
    renderer->BeginFrame(Color::Black());
    draw(plain, 0, 0);
    draw(composed, 0, 300);
    renderer->EndFrame();
    Pixels p = Grab(*renderer);
    auto at = [&](int x, int y) { return p.At(x, y); };
    for (auto [x, y] : {std::pair{2, 2}, {10, 30}, {30, 10}, {39, 39}}) {
        EXPECT_EQ(at(x, y), at(x, 300 + y)) << "top-left corner " << x << "," << y;
        EXPECT_EQ(at(199 - x, 199 - y), at(499 - x, 599 - y)) << "bottom-right corner";
    }
    EXPECT_EQ(at(100, 100), at(250, 450)) << "middle";
}

}  // namespace engine::test
