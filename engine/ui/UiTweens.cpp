/*
 * Builds each tween from a getter and a setter that capture a Ref to the component, checked on
 * every call instead of trusting a raw pointer. The Image and Text overloads share two helpers
 * written against their Graphic base. Group alpha and fill amount live outside Graphic's color, so
 * they carry their own lambdas.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

TweenHandle FadeGraphic(Graphic& g, float endAlpha, float duration) {
    Ref<Graphic> ref(&g);
    // The 0 is returned only when the component is gone, and the setter then writes nothing.
    return Tweens::ToFloat([ref] { return ref ? ref->color.a : 0.0f; },
                           [ref](float a) {
                               // Touches alpha alone, so r, g and b set elsewhere during the fade
                               // survive.
                               if (Graphic* p = ref.Get()) p->color.a = a;
                           },
                           endAlpha, duration)
        .SetTarget(g.gameObject());
}

TweenHandle ColorGraphic(Graphic& g, Color end, float duration) {
    Ref<Graphic> ref(&g);
    return Tweens::ToColor([ref] { return ref ? ref->color : Color::Clear(); },
                           [ref](Color c) {
                               // Writes alpha too, so a DOFade running on the same graphic
                               // competes for color.a.
                               if (Graphic* p = ref.Get()) p->color = c;
                           },
                           end, duration)
        .SetTarget(g.gameObject());
}

}  // namespace

TweenHandle DOFade(Image& image, float endAlpha, float duration) {
    return FadeGraphic(image, endAlpha, duration);
}
TweenHandle DOFade(Text& text, float endAlpha, float duration) {
    return FadeGraphic(text, endAlpha, duration);
}
TweenHandle DOColor(Image& image, Color end, float duration) {
    return ColorGraphic(image, end, duration);
}
TweenHandle DOColor(Text& text, Color end, float duration) {
    return ColorGraphic(text, end, duration);
}

TweenHandle DOFade(CanvasGroup& group, float endAlpha, float duration) {
    Ref<CanvasGroup> ref(&group);
    return Tweens::ToFloat([ref] { return ref ? ref->alpha : 0.0f; },
                           [ref](float a) {
                               if (CanvasGroup* p = ref.Get()) p->alpha = a;
                           },
                           endAlpha, duration)
        .SetTarget(group.gameObject());
}

TweenHandle DOFillAmount(Image& image, float end, float duration) {
    Ref<Image> ref(&image);
    return Tweens::ToFloat([ref] { return ref ? ref->fillAmount : 0.0f; },
                           [ref](float v) {
                               // Clamped on each write: with end 1.5, a v of 1.2 is stored as 1.
                               if (Image* p = ref.Get()) p->fillAmount = Clamp01(v);
                           },
                           end, duration)
        .SetTarget(image.gameObject());
}

}  // namespace engine
