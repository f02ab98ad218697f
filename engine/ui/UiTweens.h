#pragma once
// Tween shortcuts for UI graphics and groups, made on Tweens::Current() and bound to
// the component's game object (Tweens::Kill(object) / DOKill(transform) stop them; a
// destroyed component or object ends them quietly). Each reads its start value when
// the tween starts. Durations in seconds; alpha and fill amount 0..1.
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Image;
class Text;
class Graphic;

TweenHandle DOFade(Image& image, float endAlpha, float duration);
TweenHandle DOFade(Text& text, float endAlpha, float duration);
TweenHandle DOFade(CanvasGroup& group, float endAlpha, float duration);
// Whole colour, alpha included.
TweenHandle DOColor(Image& image, Color end, float duration);
TweenHandle DOColor(Text& text, Color end, float duration);
TweenHandle DOFillAmount(Image& image, float end, float duration);

}  // namespace engine
