#pragma once
// Keeps one body text at the player's text size (TextSize): its font is the size the
// layout was drawn for times the scale of the stored size. A text that must stay in its
// box (Fit::Box) grows only as far as its box still holds the whole text, never below
// the size it was laid out with; a text whose owner makes room for it (Fit::Free, the
// explanation, the tip) takes the full scale. The size is applied when the text is
// shown and again whenever the text or the stored size changes, so an open window
// follows the settings popup at once.
#include <initializer_list>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class ScaledText : public engine::Component {
public:
    enum class Fit { Box, Free };

    float baseFontSize = 0;  // the size at the standard text size
    Fit fit = Fit::Box;

    // Adds the component beside `text`, taking its current font size as the base.
    static ScaledText* Attach(engine::Text* text, Fit fit = Fit::Box);
    // Attach on every text given (null entries are skipped).
    static void AttachAll(std::initializer_list<engine::Text*> texts, Fit fit = Fit::Box);

    // Sets the font size for the stored text size now.
    void Apply();

    void OnEnable() override;
    void LateUpdate() override;

private:
    bool Fits() const;

    engine::Text* text_ = nullptr;
    std::string appliedText_;
    float appliedScale_ = 0;
    float appliedWidth_ = 0;
};
