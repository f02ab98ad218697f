#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Runs without a colour tag carry this marker and take the component's colour when
// drawn, so colour tweens do not invalidate the layout.
constexpr Color kInherit{-1, -1, -1, 1};

Text::DisplayFilter g_displayFilter;
// Bumped by every SetDisplayFilter, so each label notices on its next draw.
unsigned g_filterGeneration = 1;
}  // namespace

void Text::SetDisplayFilter(DisplayFilter filter) {
    g_displayFilter = std::move(filter);
    ++g_filterGeneration;
}

const std::string& Text::shownText() const {
    if (!filterDisplay || !g_displayFilter) return text;
    if (shownFilter_ != g_filterGeneration || shownFor_ != text) {
        shown_ = g_displayFilter(text);
        shownFor_ = text;
        shownFilter_ = g_filterGeneration;
    }
    return shown_;
}

const std::vector<TextLine>& Text::Lines() const {
    const float width = wrap ? transform().sizeDelta.x : 0;
    const std::string& shown = shownText();
    const LayoutKey& k = layoutKey_;
    const bool same = layoutValid_ && k.fontSize == fontSize && k.width == width &&
                      k.lineSpacing == lineSpacing && k.fontStyle == fontStyle &&
                      k.richText == richText && k.text == shown;
    if (!same) {
        auto runs =
            ParseRichText(shown, fontSize, kInherit, fontStyle == FontStyle::Bold, richText);
        lines_ = LayoutText(runs, width, lineSpacing);
        layoutKey_ = {shown, fontSize, width, lineSpacing, fontStyle, richText};
        layoutValid_ = true;
    }
    return lines_;
}

float Text::preferredWidth() const {
    auto runs =
        ParseRichText(shownText(), fontSize, kInherit, fontStyle == FontStyle::Bold, richText);
    float w = 0;
    for (auto& line : LayoutText(runs, 0, lineSpacing)) w = std::max(w, line.width);
    return w;
}

float Text::preferredHeight() const {
    float h = 0;
    for (auto& line : Lines()) h += line.height;
    return h;
}

void Text::Draw(UiDrawContext& context) {
    if (text.empty()) return;
    const auto& lines = Lines();
    Rect r = LocalRect();
    float total = 0;
    for (auto& l : lines) total += l.height;
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + r.height / 2 + total / 2 : r.y + total;

    // Text is rasterised at the pixel size it shows at, then mapped back to units.
    Vector3 o = transform().TransformPoint({0, 0, 0});
    float ppu = (transform().TransformPoint({0, 1, 0}) - o).Length() * context.scaleFactor();
    if (ppu <= 1e-4f) return;
    // While the scale animates, glyphs come from the nearest cached step and are
    // drawn slightly scaled down; at rest they are rasterised at exactly ppu.
    float rasterPpu = RasterScale(ppu);
    Color base = DrawColor(context);
    Renderer& renderer = context.renderer();

    auto drawPass = [&](Vector2 offset, const Color* overrideColor) {
        float lineTop = top;
        for (const TextLine& line : lines) {
            float left = col == 0   ? r.x
                         : col == 1 ? r.x + (r.width - line.width) / 2
                                    : r.x + r.width - line.width;
            for (const TextSegment& seg : line.segments) {
                int px = static_cast<int>(std::lround(seg.size * rasterPpu));
                const Texture* tex = renderer.TextTexture(seg.text, px, seg.bold);
                if (!tex) continue;
                float w = static_cast<float>(tex->width) / rasterPpu;
                float h = static_cast<float>(tex->height) / rasterPpu;
                Color c;
                if (overrideColor) {
                    c = *overrideColor;
                    c.a *= base.a;
                } else if (seg.color.r < 0) {
                    c = base;
                } else {
                    c = {seg.color.r * stateTint.r, seg.color.g * stateTint.g,
                         seg.color.b * stateTint.b, seg.color.a * base.a};
                }
                // Pieces of different sizes share the line's bottom (close to a common
                // baseline, as descents scale with size); each sits centred in its box.
                float box = Fonts::LineHeight(seg.size) * lineSpacing;
                float lineBottom = lineTop - line.height;
                float y = lineBottom + (box - h) / 2;
                quad_.Clear();
                quad_.AddQuad({left + seg.x + offset.x, y + offset.y, w, h}, c);
                context.DrawMesh(transform(), quad_, tex);
            }
            lineTop -= line.height;
        }
    };
    if (outlineColor.a > 0 && outlineWidth > 0) {
        float d = outlineWidth;
        for (Vector2 off : {Vector2{-d, 0}, Vector2{d, 0}, Vector2{0, -d}, Vector2{0, d}})
            drawPass(off, &outlineColor);
    }
    drawPass({0, 0}, nullptr);
}

}  // namespace engine
