#pragma once
// The tween manager. It owns every running top-level tween and sequence and steps
// them once per frame. Creation and target-wide controls are static and work on the
// current manager; the app sets one up with
//
//   engine::Tweens::AttachTo(world);
//
// after which each frame's Update phase steps it with world.time().deltaTime (tweens
// on scaled time) and unscaledDeltaTime (tweens with SetUpdate(true)). Tests may own a
// manager of their own: Attach makes it current until it is destroyed.
//
// Within a step the manager walks the tweens that existed when the step began: a
// callback may create tweens (they run from the next step) or kill any tween (it
// stops at once; the list entry goes at the end of the step). Main thread only.
//
// The by-target controls (Kill, DOKill, Complete, Pause, Play, IsTweening) look the
// target up in an index of the tweens bound to it, so they cost in proportion to that
// target's tweens (and the sequences holding them), not to every live tween.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class World;

enum class PathSpace { World, Local };

class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The manager new tweens go to: the one last attached (or made current) that still
    // exists, else a process-wide manager (which runs only once attached to a world).
    static Tweens& Current();
    void MakeCurrent();

    // Steps this manager in `world`'s Update phase every frame (replacing an earlier
    // attachment) and makes it current. Safe if either side is destroyed first.
    void Attach(World& world);
    void Detach();
    // Current().Attach(world).
    static void AttachTo(World& world);

    // One frame: scaled tweens advance by deltaTime, unscaled ones by unscaledDeltaTime
    // (seconds). Paused and completed tweens stay where they are.
    void Step(float deltaTime, float unscaledDeltaTime);

    // Top-level tweens and sequences held (running, paused, or complete and kept).
    size_t Count() const;

    // --- creation (on Current()) ---
    // A tween of any value through getter/setter. The getter is read once, when the
    // tween starts; the setter is called on every step after that. Bind a target with
    // SetTarget when the setter touches an object that may be destroyed.
    template <class T>
    static TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T end,
                          float duration) {
        return Run(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end),
                   duration);
    }
    static TweenHandle ToFloat(std::function<float()> getter, std::function<void(float)> setter,
                               float end, float duration);
    static TweenHandle ToVector2(std::function<Vector2()> getter,
                                 std::function<void(Vector2)> setter, Vector2 end, float duration);
    static TweenHandle ToVector3(std::function<Vector3()> getter,
                                 std::function<void(Vector3)> setter, Vector3 end, float duration);
    static TweenHandle ToColor(std::function<Color()> getter, std::function<void(Color)> setter,
                               Color end, float duration);
    // Colour tween of the alpha only (the other channels are read fresh on every step).
    static TweenHandle ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                               float endAlpha, float duration);
    // A tween over a custom driver.
    static TweenHandle Run(std::unique_ptr<TweenDriver> driver, float duration);
    // Calls fn once after `delay` seconds (a tween of nothing with an OnComplete).
    static TweenHandle DelayedCall(float delay, std::function<void()> fn);
    static SequenceHandle NewSequence();

    // --- shortcuts on a RectTransform ---
    // Made on Current() and bound to the transform's game object: when the object is
    // destroyed the tween ends quietly. Positions in canvas units, angles in degrees
    // counter-clockwise about the screen axis, durations in seconds. Each reads its start
    // value when the tween starts (after its delay).
    // World position through the parent chain.
    static TweenHandle DOMove(RectTransform& t, Vector3 end, float duration);
    static TweenHandle DOMoveX(RectTransform& t, float endX, float duration);
    static TweenHandle DOMoveY(RectTransform& t, float endY, float duration);
    // localPosition.
    static TweenHandle DOLocalMove(RectTransform& t, Vector3 end, float duration);
    static TweenHandle DOLocalMoveX(RectTransform& t, float endX, float duration);
    static TweenHandle DOLocalMoveY(RectTransform& t, float endY, float duration);
    static TweenHandle DOAnchorPos(RectTransform& t, Vector2 end, float duration);
    static TweenHandle DOAnchorPosX(RectTransform& t, float endX, float duration);
    static TweenHandle DOAnchorPosY(RectTransform& t, float endY, float duration);
    // localScale; the float form scales all three axes to `end`.
    static TweenHandle DOScale(RectTransform& t, float end, float duration);
    static TweenHandle DOScale(RectTransform& t, Vector3 end, float duration);
    static TweenHandle DOScaleX(RectTransform& t, float end, float duration);
    static TweenHandle DOScaleY(RectTransform& t, float end, float duration);
    // World (DORotate) or local (DOLocalRotate) angle. The angle moves straight from the
    // start angle to `endDegrees` without wrapping, so 0 -> 720 turns twice.
    static TweenHandle DORotate(RectTransform& t, float endDegrees, float duration);
    static TweenHandle DOLocalRotate(RectTransform& t, float endDegrees, float duration);

    // Moves along straight segments from the position at start through `points` in order,
    // at constant speed along the whole length (the ease shapes progress along the length).
    // Relative: the points are offsets from the start position. Incremental loops shift the
    // path by its start-to-end offset each loop. Fewer than one point: the tween holds
    // still for its duration.
    static TweenHandle DOPath(RectTransform& t, std::vector<Vector3> points, float duration,
                              PathSpace space = PathSpace::World);

    // Punches: the value swings by `punch` and settles back to where it started, in
    // `vibrato` half-swings that shrink to zero; elasticity 0..1 scales the swings past the
    // start (0: only towards the punch). Linear progress by default.
    static TweenHandle DOPunchScale(RectTransform& t, Vector3 punch, float duration,
                                    int vibrato = 10, float elasticity = 1);
    static TweenHandle DOPunchPosition(RectTransform& t, Vector3 punch, float duration,
                                       int vibrato = 10, float elasticity = 1);
    // Shakes: `vibrato` jumps to random offsets within +-strength per axis, shrinking to
    // zero, then back to the start. Deterministic for a given seed (0 = a new seed per
    // shake from a fixed series).
    static TweenHandle DOShakePosition(RectTransform& t, float duration, Vector3 strength,
                                       int vibrato = 10, uint32_t seed = 0);
    static TweenHandle DOShakeScale(RectTransform& t, float duration, Vector3 strength,
                                    int vibrato = 10, uint32_t seed = 0);

    // Kills every tween bound to the transform's game object; returns how many.
    static int DOKill(RectTransform& t, bool complete = false);

    // --- by target (top-level tweens and tweens nested in sequences) ---
    // Kills every tween bound to `target`; complete = true completes them first.
    // Returns how many were killed.
    static int Kill(const Object* target, bool complete = false);
    // Completes every finite top-level tween bound to `target`; returns how many.
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    // A tween bound to `target` is playing.
    static bool IsTweening(const Object* target);
    static int KillAll(bool complete = false);

    // Ease given to new tweens (sequences start Linear). OutQuad unless changed.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

private:
    friend class TweenBase;

    template <class F>
    int ForTarget(const Object* target, bool nested, F&& f);
    // The top-level tweens that are bound to `target` or (nested) hold a tween bound
    // to it, in list order.
    std::vector<std::shared_ptr<TweenBase>> RootsOf(const Object* target, bool nested) const;
    void Sweep();
    // Sweeps once the kills since the last sweep reach half the list, so a run of
    // by-target kills costs amortised constant time per kill.
    void SweepAfterKills(int killed);
    void Hold(const std::shared_ptr<TweenBase>& tween);
    TweenHandle AddTween(std::shared_ptr<TweenBase> tween);
    // Called by a tween when it becomes bound (Index) or unbound, killed or destroyed
    // (Unindex).
    void Index(TweenBase& tween);
    void Unindex(TweenBase& tween);

    struct HookToken {
        Tweens* owner = nullptr;
    };

    std::vector<std::shared_ptr<TweenBase>> tweens_;
    std::unordered_map<const void*, std::vector<TweenBase*>> byTarget_;
    std::uint64_t nextSerial_ = 0;
    size_t killedSinceSweep_ = 0;
    int stepping_ = 0;
    World* world_ = nullptr;
    int hookId_ = 0;
    std::weak_ptr<HookToken> hook_;  // alive while the world still holds our hook
};

}  // namespace engine
