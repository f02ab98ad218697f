#pragma once
// UTF-8 text (Chinese and Latin) in the RectTransform's rectangle, with alignment,
// wrapping and the rich-text tags of RichText.h. Units are canvas units; fontSize is
// the em size. Rasterised strings are cached by the renderer, so unchanged text costs
// no rasterising on later frames; colour changes (tweens) only re-tint.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;       // false: lines only break at '\n' and may overflow sideways
    float lineSpacing = 1;  // multiplies the line height
    // Optional soft shadow/outline colour drawn behind the text (alpha 0 = none).
    Color outlineColor = Color::Clear();
    float outlineWidth = 2;  // canvas units

    // false: `text` is already in the form it is shown in and skips the display filter.
    bool filterDisplay = true;

    void SetText(std::string value) { text = std::move(value); }

    // Rewrites texts for display (into the player's choice of script, say) before they
    // are laid out; `text` itself keeps what the game wrote. Null shows texts as written.
    // Every label lays out again on its next draw; the filter is asked again only when
    // a label's text changes, so it should answer from a cache. Main thread.
    using DisplayFilter = std::function<std::string(const std::string&)>;
    static void SetDisplayFilter(DisplayFilter filter);
    // The text as drawn: `text` through the display filter.
    const std::string& shownText() const;

    // Size the text needs without wrapping (width) / wrapped at the rectangle's width.
    float preferredWidth() const;
    float preferredHeight() const;

    // The layout for the current text and rectangle (recomputed only when they change).
    const std::vector<TextLine>& Lines() const;

    void Draw(UiDrawContext& context) override;

private:
    mutable std::vector<TextLine> lines_;
    // What lines_ was laid out for; compared field by field on every draw (a text key
    // built with number formatting each frame cost more than the drawing).
    struct LayoutKey {
        std::string text;
        float fontSize = 0, width = 0, lineSpacing = 0;
        FontStyle fontStyle = FontStyle::Normal;
        bool richText = false;
    };
    mutable LayoutKey layoutKey_;
    mutable std::string shown_, shownFor_;
    mutable unsigned shownFilter_ = 0;  // the filter generation shown_ was made with
    mutable bool layoutValid_ = false;
    UiMesh quad_;
};

}  // namespace engine
