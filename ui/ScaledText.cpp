#include "ui/ScaledText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "support/TextSize.h"

ScaledText* ScaledText::Attach(engine::Text* text, Fit fit) {
    if (!text) return nullptr;
    auto* scaled = text->gameObject()->AddComponent<ScaledText>();
    scaled->text_ = text;
    scaled->baseFontSize = text->fontSize;
    scaled->fit = fit;
    scaled->Apply();
    return scaled;
}

void ScaledText::AttachAll(std::initializer_list<engine::Text*> texts, Fit fit) {
    for (engine::Text* text : texts) Attach(text, fit);
}

bool ScaledText::Fits() const {
    const engine::Rect box = text_->LocalRect();
    constexpr float kSlack = 0.5f;  // layout rounding
    if (text_->wrap) return text_->preferredHeight() <= box.height + kSlack;
    return text_->preferredWidth() <= box.width + kSlack &&
           text_->preferredHeight() <= box.height + kSlack;
}

void ScaledText::Apply() {
    if (!text_) return;
    const float scale = TextSize::Scale();
    appliedText_ = text_->text;
    appliedScale_ = scale;
    appliedWidth_ = text_->LocalRect().width;
    const float full = baseFontSize * scale;
    text_->fontSize = full;
    if (fit == Fit::Free || scale <= 1 || Fits()) return;
    // The largest size between the base and the full scale at which the text fits;
    // a text that overflows even at its base keeps the base (its box is the layout's
    // business, not the player's setting).
    float low = baseFontSize, high = full;
    for (int step = 0; step < 8; ++step) {
        const float mid = (low + high) / 2;
        text_->fontSize = mid;
        (Fits() ? low : high) = mid;
    }
    text_->fontSize = low;
}

void ScaledText::OnEnable() {
    Apply();
}

void ScaledText::LateUpdate() {
    if (!text_) return;
    if (text_->text != appliedText_ || TextSize::Scale() != appliedScale_ ||
        text_->LocalRect().width != appliedWidth_)
        Apply();
}
