/*
 * Holds the running tweens, steps them once per frame and finds them by target. New tweens go to
 * the current manager, which keeps the strong reference while callers get weak handles. Killing
 * only marks a tween; a later sweep erases it, and sweeps wait until no step is running because
 * callbacks may add or kill tweens in the middle of one. Beside the list there is an index from
 * target to raw tween pointers, which serves the by-target calls and also covers tweens nested in
 * sequences.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {

// Not owned. Null means that Current falls back to its static manager; the destructor clears it
// when the current manager dies.
Tweens* gCurrent = nullptr;
Ease gDefaultEase = Ease::OutQuad;

// Tweens the alpha channel only, leaving the other channels as they are each step.
class AlphaDriver final : public TweenDriver {
public:
    AlphaDriver(std::function<Color()> getter, std::function<void(Color)> setter, float end)
        : getter_(std::move(getter)), setter_(std::move(setter)), endInput_(end) {}
    void Begin(bool relative) override {
        // Without a getter the start is taken as 0, though Apply then writes nothing.
        start_ = getter_ ? getter_().a : 0.0f;
        end_ = relative ? start_ + endInput_ : endInput_;
    }
    void Apply(float eased, int increments) override {
        if (!getter_ || !setter_) return;
        // From 0.2 to 0.6, the second incremental loop has a shift of 0.4 and runs from 0.6 to
        // 1.0. The result is not clamped here.
        float shift = (end_ - start_) * static_cast<float>(increments);
        Color c = getter_();
        c.a = Lerp(start_ + shift, end_ + shift, eased);
        setter_(c);
    }

private:
    std::function<Color()> getter_;
    std::function<void(Color)> setter_;
    float endInput_;
    float start_ = 0, end_ = 0;
};

// A tween with nothing to drive (delayed calls).
class NullDriver final : public TweenDriver {
public:
    void Begin(bool) override {}
    void Apply(float, int) override {}
};

}  // namespace

Tweens::Tweens() = default;

// Detaching comes first so the world's hook can no longer reach this object. A tween can outlive
// the manager through a locked handle, so whatever is still listed in the index has its flag
// cleared and does not claim an entry in a map that is gone.
Tweens::~Tweens() {
    Detach();
    if (gCurrent == this) gCurrent = nullptr;
    // Tweens still held here die with us; handles read them as gone.
    for (auto& t : tweens_) t->MarkKilled();
    for (auto& [target, list] : byTarget_)
        for (TweenBase* t : list) t->indexed_ = false;
}

// With no manager made current, tweens collect in the static fallback, created on first use. They
// stay with it and do not move when another manager becomes current later; AttachTo called in that
// state attaches the fallback itself.
Tweens& Tweens::Current() {
    static Tweens fallback;
    return gCurrent ? *gCurrent : fallback;
}

void Tweens::MakeCurrent() {
    gCurrent = this;
}

void Tweens::AttachTo(World& world) {
    Current().Attach(world);
}

// Drops an earlier attachment first, so a manager is driven by one world at a time and is not
// stepped twice a frame.
void Tweens::Attach(World& world) {
    Detach();
    auto token = std::make_shared<HookToken>();
    token->owner = this;
    hook_ = token;
    world_ = &world;
    // The hook holds the token: if the world goes first, the token dies with the hook
    // and Detach knows not to touch the world; if we go first, the hook finds no owner.
    hookId_ = world.AddFrameHook(FramePhase::Update, [token, &world] {
        if (token->owner)
            token->owner->Step(world.time().deltaTime, world.time().unscaledDeltaTime);
    });
    MakeCurrent();
}

// Can be called repeatedly, or after the world is gone: the token then no longer locks and world_
// is not touched. When called from a tween callback, the hook stays in the world but does nothing
// from then on.
void Tweens::Detach() {
    if (auto token = hook_.lock()) {
        token->owner = nullptr;
        // Never remove the hook from inside its own run; the null owner disarms it.
        if (!stepping_ && world_) world_->RemoveFrameHook(hookId_);
    }
    hook_.reset();
    world_ = nullptr;
    hookId_ = 0;
}

void Tweens::Step(float deltaTime, float unscaledDeltaTime) {
    // A counter rather than a flag, so if a callback calls Step again the inner call does not
    // sweep entries the outer loop is still walking.
    ++stepping_;
    // Index walk over the entries present at the start: tweens added by callbacks land
    // past `count`, and nothing is erased until the sweep.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched anew by index on every pass, because a callback that adds a tween may reallocate
        // the vector.
        TweenBase* t = tweens_[i].get();
        if (t->killed_ || t->parent_) continue;
        // Checked before the paused and complete tests, so paused tweens and finished ones kept
        // for a restart are also released when their target dies.
        if (t->TargetGone()) {
            t->MarkKilled();
            continue;
        }
        if (t->paused_ || t->complete_) continue;
        t->Step(t->unscaled_ ? unscaledDeltaTime : deltaTime);
    }
    --stepping_;
    if (!stepping_) Sweep();
}

// Must not run during a step. Tweens with a parent are dropped as well, since the sequence they
// were put into now owns them.
void Tweens::Sweep() {
    std::erase_if(tweens_, [](const std::shared_ptr<TweenBase>& t) {
        return t->killed_ || t->parent_ != nullptr;
    });
    killedSinceSweep_ = 0;
}

// Spreads the cost of erasing over many kills. With 10 tweens held, killing 2 gives 4 < 10 and
// waits; killing 3 more gives 10 and sweeps. The count is an estimate, as it can include nested
// tweens that are not in the list.
void Tweens::SweepAfterKills(int killed) {
    killedSinceSweep_ += static_cast<size_t>(killed);
    if (!stepping_ && killedSinceSweep_ * 2 >= tweens_.size()) Sweep();
}

size_t Tweens::Count() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return t->IsActive() && !t->parent_;
    }));
}

// Serials only grow, so sorting by them gives the order in which tweens were added, which RootsOf
// uses.
void Tweens::Hold(const std::shared_ptr<TweenBase>& tween) {
    tween->serial_ = ++nextSerial_;
    tween->SetOwner(this);
    tweens_.push_back(tween);
}

TweenHandle Tweens::AddTween(std::shared_ptr<TweenBase> tween) {
    Hold(tween);
    return TweenHandle{std::weak_ptr<TweenBase>(tween)};
}

void Tweens::Index(TweenBase& tween) {
    byTarget_[tween.targetId_].push_back(&tween);
    tween.indexed_ = true;
}

// Looks the entry up by the tween's present targetId_, so it has to run before that field changes.
// Lists that become empty are removed to keep the map from growing with dead targets.
void Tweens::Unindex(TweenBase& tween) {
    tween.indexed_ = false;
    auto it = byTarget_.find(tween.targetId_);
    if (it == byTarget_.end()) return;
    std::erase(it->second, &tween);
    if (it->second.empty()) byTarget_.erase(it);
}

TweenHandle Tweens::Run(std::unique_ptr<TweenDriver> driver, float duration) {
    return Current().AddTween(std::make_shared<Tween>(std::move(driver), duration));
}

TweenHandle Tweens::ToFloat(std::function<float()> getter, std::function<void(float)> setter,
                            float end, float duration) {
    return To<float>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::ToVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                              Vector2 end, float duration) {
    return To<Vector2>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::ToVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                              Vector3 end, float duration) {
    return To<Vector3>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::ToColor(std::function<Color()> getter, std::function<void(Color)> setter,
                            Color end, float duration) {
    return To<Color>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                            float endAlpha, float duration) {
    return Run(std::make_unique<AlphaDriver>(std::move(getter), std::move(setter), endAlpha),
               duration);
}

// An empty tween of zero length: once the delay has passed there is nothing left to play, and
// OnComplete runs fn from a step, not from this call. It has no target, so killing by target
// reaches it only if the caller sets one on the handle.
TweenHandle Tweens::DelayedCall(float delay, std::function<void()> fn) {
    TweenHandle h = Run(std::make_unique<NullDriver>(), 0);
    h.SetDelay(delay).SetEase(Ease::Linear).OnComplete(std::move(fn));
    return h;
}

SequenceHandle Tweens::NewSequence() {
    auto seq = std::make_shared<Sequence>();
    Current().Hold(seq);
    return SequenceHandle{std::weak_ptr<Sequence>(seq)};
}

// Returns the top-level tweens that are bound to the target or, if nested is set, contain one that
// is. They come as strong references, so they survive callbacks run by the caller.
std::vector<std::shared_ptr<TweenBase>> Tweens::RootsOf(const Object* target, bool nested) const {
    std::vector<std::shared_ptr<TweenBase>> roots;
    auto it = byTarget_.find(target);
    if (!target || it == byTarget_.end()) return roots;
    for (TweenBase* t : it->second) {
        // An entry may outlive its target for a while, and a new object may take the
        // old one's address: HasTarget tells them apart.
        if (!t->HasTarget(target) || (!nested && t->parent_)) continue;
        TweenBase* root = t;
        while (root->parent_) root = root->parent_;
        roots.push_back(root->shared_from_this());
    }
    std::sort(roots.begin(), roots.end(),
              [](const auto& a, const auto& b) { return a->serial_ < b->serial_; });
    // A sequence is found once per matching child, so it can appear several times. Sorting has put
    // equal entries side by side: serials 3, 5, 3 become 3, 3, 5 and then 3, 5.
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    return roots;
}

template <class F>
int Tweens::ForTarget(const Object* target, bool nested, F&& f) {
    int n = 0;
    // A snapshot: f may run callbacks that add or kill tweens.
    for (auto& t : RootsOf(target, nested)) {
        // Checked again because an earlier f may have killed this tween or put it into a sequence
        // since the snapshot.
        if (!t->IsActive() || t->parent_) continue;
        if (t->HasTarget(target)) {
            f(*t);
            ++n;
        }
        if (nested && t->IsActive())
            t->ForEachNested([&](TweenBase& c) {
                if (c.IsActive() && c.HasTarget(target)) {
                    f(c);
                    ++n;
                }
            });
    }
    return n;
}

// Includes nested tweens, as Kill is the one control that works inside a sequence; Complete, Pause
// and Play pass false and leave those alone.
int Tweens::Kill(const Object* target, bool complete) {
    Tweens& m = Current();
    int n = m.ForTarget(target, true, [complete](TweenBase& t) { t.Kill(complete); });
    m.SweepAfterKills(n);
    return n;
}

int Tweens::Complete(const Object* target) {
    Tweens& m = Current();
    int n = m.ForTarget(target, false, [](TweenBase& t) {
        // Endless tweens are passed over because they have no end to jump to.
        if (!t.IsComplete() && t.loops() >= 0) t.Complete();
    });
    m.SweepAfterKills(n);
    return n;
}

int Tweens::Pause(const Object* target) {
    return Current().ForTarget(target, false, [](TweenBase& t) { t.Pause(); });
}

int Tweens::Play(const Object* target) {
    return Current().ForTarget(target, false, [](TweenBase& t) { t.Play(); });
}

bool Tweens::IsTweening(const Object* target) {
    const Tweens& m = Current();
    auto it = m.byTarget_.find(target);
    if (!target || it == m.byTarget_.end()) return false;
    for (const TweenBase* t : it->second) {
        if (!t->HasTarget(target)) continue;
        const TweenBase* root = t;
        while (root->parent_) root = root->parent_;
        // A nested tween has no play state of its own to ask, so the outermost sequence decides.
        // Within a playing sequence, a child that has not finished counts even if its turn has not
        // come, while a finished one does not.
        if (!root->IsPlaying()) continue;
        if (root == t || !t->IsComplete()) return true;
    }
    return false;
}

int Tweens::KillAll(bool complete) {
    Tweens& m = Current();
    // A copy, so callbacks can change the real list; tweens they add are not in it and survive.
    // Children of sequences are skipped and left to their sequence.
    std::vector<std::shared_ptr<TweenBase>> list = m.tweens_;
    int n = 0;
    for (auto& t : list)
        if (t->IsActive() && !t->parent_) {
            t->Kill(complete);
            ++n;
        }
    if (!m.stepping_) m.Sweep();
    return n;
}

// One setting shared by all managers; tweens that already exist are not touched here.
void Tweens::SetDefaultEase(Ease ease) {
    gDefaultEase = ease;
}
Ease Tweens::DefaultEase() {
    return gDefaultEase;
}

}  // namespace engine
