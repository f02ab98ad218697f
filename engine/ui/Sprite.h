#pragma once
// A picture by resource path ("Art/Cell_Plain" -> <content>/Art/Cell_Plain.svg).
// Sprites are SVG (or PNG) files; the native size is the SVG's width/height (or the
// image's pixel size) and is in canvas units, so SetNativeSize shows the art at the
// size it was drawn for on the 1080 x 1920 reference canvas.
//
// An SVG may declare a nine-slice border on its root element as
// data-border="left bottom right top" (canvas units); Image::Type::Sliced keeps those
// edges unstretched (panel frames).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
public:
    // Loaded once per path and shared. Null (with a warning) when the file is missing
    // or its size cannot be read.
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    static void ClearCache();  // tests that change the content root

    // Built directly (tests, generated art).
    Sprite(std::string resourcePath, Vector2 nativeSize, SpriteBorder border = {});

    const std::string& path() const { return path_; }
    Vector2 nativeSize() const { return nativeSize_; }
    const SpriteBorder& border() const { return border_; }
    // The file name without folders ("Cell_Plain"), like an asset's name.
    std::string name() const;

private:
    std::string path_;
    Vector2 nativeSize_;
    SpriteBorder border_;
};

// Reads width, height and data-border from SVG text (units: px or none). False when
// width/height are missing and no viewBox gives them.
bool ParseSvgSize(std::string_view svg, Vector2& size, SpriteBorder& border);

}  // namespace engine
