#pragma once
// A picture whose pixels the game draws itself (RGBA, straight alpha), stretched over
// the RectTransform's rectangle and tinted by `color`. Change the pixels through
// EditPixels() and call MarkChanged(): the back end uploads them once on the next
// frame drawn, not every frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    RawImage();

    // A new picture size; the pixels start transparent.
    void Resize(int width, int height);
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // width * height * 4 bytes, row-major, top row first.
    std::vector<std::uint8_t>& EditPixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void MarkChanged() { ++revision_; }
    long long revision() const { return revision_; }

    void Draw(UiDrawContext& context) override;

private:
    std::string key_;  // the back end's cache key, one per image
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    long long revision_ = 0;
    UiMesh mesh_;
};

}  // namespace engine
