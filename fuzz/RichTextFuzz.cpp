// Rich-text tags in display texts (many come from configuration and server replies):
// every run has a usable size, plain mode keeps the text as it is, and laying the
// runs out gives finite, non-negative lines at any width.
#include <cmath>
#include <string>

#include "engine/ui/RichText.h"
#include "fuzz/FuzzCheck.h"

namespace {

// Trimming trailing spaces subtracts measured widths, which may leave a rounding
// residue just below zero; that draws the same.
bool Usable(float v) {
    return std::isfinite(v) && v > -0.01f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size < 1) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    // The first byte picks the wrapping width, from none to narrower than a character.
    const float widths[] = {0, 1, 17, 120, 640};
    const float width = widths[data[0] % 5];

    const auto plain = engine::ParseRichText(text, 24, engine::Color{}, false, false);
    std::string joined;
    for (const auto& run : plain) joined += run.text;
    FUZZ_CHECK(joined == text);

    const auto runs = engine::ParseRichText(text, 24, engine::Color{}, false);
    size_t runBytes = 0;
    for (const auto& run : runs) {
        FUZZ_CHECK(std::isfinite(run.size) && run.size > 0);
        runBytes += run.text.size();
    }
    FUZZ_CHECK(runBytes <= text.size());

    for (const auto& line : engine::LayoutText(runs, width)) {
        FUZZ_CHECK(Usable(line.width) && Usable(line.height) && Usable(line.baseline));
        for (const auto& segment : line.segments)
            FUZZ_CHECK(Usable(segment.x) && Usable(segment.width));
    }
    FUZZ_CHECK(engine::Utf8Length(text) == engine::SplitUtf8(text).size());
    return 0;
}
