/*
 * Shows a toast made of a text and a background, one at a time. Waking makes sure both exist and
 * hides the background. ShowTips fills, sizes and activates them, then starts a chain of tweens
 * whose last callback is Finish, which hides the toast and admits the next tip. The _tipIsPlaying
 * flag spans that whole chain.
 */
#include "ui/TipsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "support/TextSize.h"
#include "ui/ScaledText.h"

namespace {

// The default toast, on the 1080 x 1920 reference canvas.
struct TipsLayout {
    static constexpr int sortingOrder = 1000;  // above every screen and window
    static constexpr float centreY = -300;     // a little below the middle
    static constexpr const char* background = "Art/Toast";
    static constexpr float textPadding = 40;  // each side, inside the background
    static constexpr float fontSize = 44;
    static constexpr uint32_t textColour = 0xFFF4D6;  // warm white on the dark toast
};

void SetAlpha(engine::Graphic& graphic, float alpha) {
    graphic.color.a = alpha;
}

}  // namespace

int TipsManager::CharacterCount(std::string_view text) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so each code point counts
    // once, at its lead byte. Six Chinese characters and "!" are 19 bytes but count as 7.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

void TipsManager::AwakeValidly() {
    // If either reference is missing, both are replaced by the default pair.
    if (!_tips || !_tipsFather) BuildDefaultToast();
    if (engine::Image* background = _tipsFather.Get()) background->gameObject()->SetActive(false);
}

void TipsManager::BuildDefaultToast() {
    engine::GameObject* root = gameObject();
    if (!engine::Canvas::Of(root)) {
        root->AddComponent<engine::Canvas>()->sortingOrder = TipsLayout::sortingOrder;
        root->AddComponent<engine::CanvasScaler>();
    }
    engine::GameObject* back = root->world().CreateGameObject("TipsFather", root);
    back->transform().localPosition = {0, TipsLayout::centreY, 0};
    back->transform().sizeDelta = {kWidth, kHeight};
    engine::Image* image = back->AddComponent<engine::Image>();
    image->SetSprite(TipsLayout::background);
    image->type = engine::Image::Type::Sliced;
    // The toast lies over other screens and must not take their touches.
    image->raycastTarget = false;
    _tipsFather = image;

    engine::GameObject* label = root->world().CreateGameObject("Tips", back);
    label->transform().sizeDelta = {kWidth - 2 * TipsLayout::textPadding, kHeight};
    engine::Text* text = label->AddComponent<engine::Text>();
    text->fontSize = TipsLayout::fontSize;
    text->color = engine::Color::FromRgb(TipsLayout::textColour, 0);
    ScaledText::Attach(text, ScaledText::Fit::Free);
    _tips = text;
}

void TipsManager::ShowTips(const std::string& text) {
    if (_tipIsPlaying) return;
    engine::Text* tips = _tips.Get();
    engine::Image* back = _tipsFather.Get();
    if (!tips || !back) {
        engine::Log::Error("TipsManager: no toast to show \"" + text + "\"");
        return;
    }
    // Set only after the references are checked; otherwise a failed call would block every later
    // tip.
    _tipIsPlaying = true;
    SetAlpha(*back, 0);
    SetAlpha(*tips, 0);
    tips->SetText(text);
    // ScaledText would notice the new text only in LateUpdate, but the height below already needs
    // the final font size.
    if (auto* scaled = tips->GetComponent<ScaledText>()) scaled->Apply();

    const float width = back->transform().sizeDelta.x;
    // An estimate that takes each character as one font size wide. At size 44 and width 900, 20
    // characters make 880 and keep the low toast; 21 make 924 and get the tall one.
    float height =
        static_cast<float>(CharacterCount(text)) * tips->fontSize > width ? kTallHeight : kHeight;
    // At the standard text size the toast keeps its two heights; larger text may wrap
    // onto more lines than they hold, and the toast then grows to hold them.
    if (TextSize::Scale() > 1 && tips->gameObject()->IsChildOf(back->gameObject())) {
        // The width has to be in place before measuring, as it decides where the text wraps. A
        // measured height of 230 plus 40 padding gives 270, which replaces 200.
        tips->transform().sizeDelta = {kWidth - 2 * TipsLayout::textPadding, height};
        height = std::max(height, tips->preferredHeight() + TipsLayout::textPadding);
    }
    back->transform().sizeDelta = {kWidth, height};
    // A text placed outside the background keeps the size its scene gave it.
    if (tips->gameObject()->IsChildOf(back->gameObject()))
        tips->transform().sizeDelta = {kWidth - 2 * TipsLayout::textPadding, height};
    back->gameObject()->SetActive(true);

    engine::DOFade(*back, kBackgroundAlpha, kFadeTime);
    // The callbacks run later, when either object may be gone, so they hold references that can be
    // tested instead of raw pointers.
    engine::Ref<engine::Image> backRef = back;
    engine::Ref<TipsManager> self = this;
    engine::DOFade(*tips, 1, kFadeTime).OnComplete([backRef, self] {
        engine::Image* background = backRef.Get();
        if (!background) return;
        // Started when the text's fade-in ends, so the toast takes 0.3 + 1 + 0.3 = 1.6 s before
        // Finish runs.
        engine::DOFade(*background, 0, kFadeTime).SetDelay(kHoldTime).OnComplete([self] {
            if (TipsManager* manager = self.Get()) manager->Finish();
        });
    });
}

// Hides both parts before clearing the flag, so the next ShowTips starts from a hidden toast.
void TipsManager::Finish() {
    if (engine::Text* tips = _tips.Get()) SetAlpha(*tips, 0);
    if (engine::Image* back = _tipsFather.Get()) back->gameObject()->SetActive(false);
    _tipIsPlaying = false;
}
