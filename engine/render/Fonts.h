#pragma once
// The UI font: one CJK face found through fontconfig (default family "LXGW WenKai",
// falling back to any font that covers Chinese). Text layout measures through here so
// that layout works the same with or without a renderer.
//
// Until UseTrueType() succeeds, measurements come from a fixed approximation (CJK and
// full-width characters one em wide, others 0.55 em), which keeps headless runs
// deterministic. The SDL back ends switch to the real font metrics when they start.
#include <string>
#include <string_view>

namespace engine {

struct FontMetrics {
    float width = 0;       // advance width of the string, in the units of `size`
    float lineHeight = 0;  // distance between baselines of consecutive lines
};

class Fonts {
public:
    // The font file fontconfig picks for `family` when it covers CJK, else the best CJK
    // font installed. Empty when there is none (logged).
    static std::string FindCjkFont(const std::string& family = "LXGW WenKai");

    // Loads the font file for metrics (and for the SDL back end's rasterising). False
    // (approximate metrics stay on) when the file cannot be opened.
    static bool UseTrueType(const std::string& fontFile);
    static bool UsingTrueType();
    static const std::string& FontFile();
    static void UseApproximation();  // back to the deterministic metrics (tests)

    // Metrics of one line of UTF-8 text at `size` (same units out as in).
    static FontMetrics Measure(std::string_view utf8, float size, bool bold);
    static float LineHeight(float size);

    // Opaque TTF_Font* for rasterising at a pixel size (cached); null without TrueType.
    static void* TtfFont(int pixelSize, bool bold);
};

}  // namespace engine
