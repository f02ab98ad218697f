/*
 * Checks how a sprite gets its size and border from SVG markup, and how sprites are loaded by path
 * below the content root and cached. The parser cases work on strings alone; the loading test
 * writes real files to a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/ui/Sprite.h"

namespace engine::test {

TEST(SpriteTest, SvgSizeFromAttributesOrViewBox) {
    struct Case {
        const char* svg;
        bool ok;
        Vector2 size;
    };
    // A percentage is no absolute size, so the viewBox decides there. The stroke-width case must
    // fail: matching its tail as "width" would wrongly give 3 x 5.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="110" height="90">)", true, {110, 90}},
        {R"(<?xml version="1.0"?><svg width="12px" height='8px'>)", true, {12, 8}},
        {R"(<svg viewBox="0 0 300 200">)", true, {300, 200}},
        {R"(<svg width="50%" viewBox="0,0,40,30">)", true, {40, 30}},
        {R"(<svg stroke-width="3" height="5">)", false, {}},
        {R"(<html>)", false, {}},
    };
    for (auto& c : cases) {
        Vector2 size;
        SpriteBorder border;
        EXPECT_EQ(ParseSvgSize(c.svg, size, border), c.ok) << c.svg;
        if (c.ok) {
            EXPECT_EQ(size, c.size) << c.svg;
        }
    }
    Vector2 size;
    SpriteBorder border;
    ASSERT_TRUE(
        ParseSvgSize(R"(<svg width="300" height="300" data-border="70 60 50 40">)", size, border));
    // The four border values start with left and end with top.
    EXPECT_EQ(border.left, 70);
    EXPECT_EQ(border.top, 40);
}

TEST(SpriteTest, LoadsFromTheContentRootAndCaches) {
    auto dir = std::filesystem::temp_directory_path() / "engine_ui_sprite_test";
    std::filesystem::create_directories(dir / "Art");
    std::ofstream(dir / "Art" / "Dot.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"></svg>)";
    std::ofstream(dir / "Art" / "Broken.svg") << "not an image";
    Resources::SetRoot(dir);
    // Starts with an empty cache, so the files just written are what gets loaded.
    Sprite::ClearCache();
    auto dot = Sprite::Load("Art/Dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->nativeSize(), (Vector2{64, 32}));
    EXPECT_EQ(dot->name(), "Dot");
    // Compares pointers: the second load must return the same object, not an equal one.
    EXPECT_EQ(Sprite::Load("Art/Dot"), dot);
    EXPECT_EQ(Sprite::Load("Art/Broken"), nullptr);
    EXPECT_EQ(Sprite::Load("Art/Missing"), nullptr);
    Sprite::ClearCache();
    std::filesystem::remove_all(dir);
}

}  // namespace engine::test
