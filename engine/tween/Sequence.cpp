/*
 * Builds a sorted list of start times with their entries, then moves those entries whenever the
 * sequence's own clock moves. An addition passes CanAdd, then Adopt for tweens, then Place, which
 * also grows the duration. During playback MoveInLoop turns loop time into timeline time, and
 * MoveEntries brings each child tween to that point or fires callbacks. timeline_ records where
 * the entries stand, so a mismatch with the requested start shows that they must jump first.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() : TweenBase(0) {}

Sequence::~Sequence() {
    // A child may outlive us for a moment (the manager's list still holding it until
    // its next sweep); it must never run on its own.
    for (auto& group : groups_)
        for (auto& entry : group.entries)
            if (entry.tween) {
                // parent_ is a raw pointer and would dangle once this object is gone.
                entry.tween->parent_ = nullptr;
                entry.tween->MarkKilled();
            }
}

bool Sequence::CanAdd(const char* what) const {
    if (!IsActive()) return false;
    // A position above 0 without a start means the delay is already running.
    if (IsStarted() || position() > 0) {
        Log::Warning(std::string("Sequence: ") + what +
                     " refused, the sequence has already started");
        return false;
    }
    return true;
}

bool Sequence::Adopt(const std::shared_ptr<TweenBase>& tween) {
    if (!tween || !tween->IsActive()) {
        Log::Warning("Sequence: cannot add a tween that has ended");
        return false;
    }
    if (tween.get() == this || tween->parent_) {
        Log::Warning("Sequence: the tween is already inside a sequence");
        return false;
    }
    // Climbs from this sequence to the outermost one; adopting an ancestor would make a cycle of
    // parents and shared pointers.
    for (const TweenBase* p = parent_; p; p = p->parent_)
        if (p == tween.get()) {
            Log::Warning("Sequence: cannot nest a sequence inside itself");
            return false;
        }
    // An endless tween has an infinite FullDuration, which would leave no finite end to append
    // after.
    if (tween->loops() < 0) {
        Log::Warning("Sequence: a nested tween cannot loop forever; it plays one loop");
        tween->SetLoops(1, tween->loopType());
    }
    tween->parent_ = this;
    if (owner_) tween->SetOwner(owner_);
    return true;
}

void Sequence::Place(double start, Entry entry, double length) {
    auto it = std::lower_bound(groups_.begin(), groups_.end(), start,
                               [](const Group& g, double s) { return g.start < s; });
    // Start times are compared exactly, so Join passes lastStart_ unchanged to land in the same
    // group.
    if (it == groups_.end() || it->start != start) it = groups_.insert(it, Group{start, {}});
    it->entries.push_back(std::move(entry));
    lastStart_ = start;
    // An entry inside the timeline leaves the duration alone: 2 s inserted at 1 in a 5 s sequence
    // still ends at 5.
    SetDurationInternal(std::max(duration(), start + length));
}

bool Sequence::Append(const std::shared_ptr<TweenBase>& tween) {
    if (!CanAdd("Append") || !Adopt(tween)) return false;
    Place(duration(), Entry{tween, {}, false}, tween->FullDuration());
    return true;
}

bool Sequence::Prepend(const std::shared_ptr<TweenBase>& tween) {
    if (!CanAdd("Prepend") || !Adopt(tween)) return false;
    double length = tween->FullDuration();
    // The old groups must move before Place adds the new one at 0, or it would move with them.
    // Prepending 2 s turns starts 0 and 3 into 2 and 5.
    for (auto& group : groups_) group.start += length;
    SetDurationInternal(duration() + length);
    Place(0, Entry{tween, {}, false}, length);
    return true;
}

bool Sequence::Join(const std::shared_ptr<TweenBase>& tween) {
    if (!CanAdd("Join") || !Adopt(tween)) return false;
    Place(lastStart_, Entry{tween, {}, false}, tween->FullDuration());
    return true;
}

bool Sequence::Insert(float atSeconds, const std::shared_ptr<TweenBase>& tween) {
    if (!CanAdd("Insert") || !Adopt(tween)) return false;
    Place(std::max(0.0f, atSeconds), Entry{tween, {}, false}, tween->FullDuration());
    return true;
}

bool Sequence::AppendInterval(float seconds) {
    if (!CanAdd("AppendInterval")) return false;
    // No group is made for a gap; only lastStart_ notes it, so a Join right after it starts with
    // the gap.
    lastStart_ = duration();
    SetDurationInternal(duration() + std::max(0.0f, seconds));
    return true;
}

bool Sequence::PrependInterval(float seconds) {
    if (!CanAdd("PrependInterval")) return false;
    double shift = std::max(0.0f, seconds);
    for (auto& group : groups_) group.start += shift;
    lastStart_ += shift;
    SetDurationInternal(duration() + shift);
    return true;
}

bool Sequence::AppendCallback(Callback fn) {
    if (!CanAdd("AppendCallback")) return false;
    Place(duration(), Entry{nullptr, std::move(fn), false}, 0);
    return true;
}

bool Sequence::InsertCallback(float atSeconds, Callback fn) {
    if (!CanAdd("InsertCallback")) return false;
    Place(std::max(0.0f, atSeconds), Entry{nullptr, std::move(fn), false}, 0);
    return true;
}

double Sequence::MapToTimeline(int loop, double local) const {
    double d = duration();
    if (d <= 0) return 0;
    bool back = Backward(loop);
    // With a duration of 4, local time 1 on a backward loop maps to 3.
    if (IsLinearEase()) return back ? d - local : local;
    double t = std::clamp(local / d, 0.0, 1.0);
    if (back) t = 1 - t;
    // Overshooting eases cannot move the timeline past its ends.
    return std::clamp(static_cast<double>(EasedProgress(static_cast<float>(t))), 0.0, 1.0) * d;
}

void Sequence::MoveInLoop(int loop, double from, double to, bool fire) {
    double a = MapToTimeline(loop, from);
    double b = MapToTimeline(loop, to);
    // After a 4 s Restart loop the entries stand at 4 while the next loop begins at 0; a backward
    // Yoyo loop begins at 4 and needs no jump.
    if (timeline_ != a) {
        // A new Restart loop (or a seek): jump back silently before playing on.
        if (!MoveEntries(timeline_, a, false)) return;
        timeline_ = a;
    }
    // When interrupted, timeline_ is left alone, since the callback's own restart or completion
    // may have set it.
    if (!MoveEntries(a, b, fire)) return;
    timeline_ = b;
}

bool Sequence::MoveEntries(double from, double to, bool fire) {
    unsigned run = run_;
    // Restart, Complete and MarkKilled each raise run_, so a changed number means a callback took
    // over.
    auto interrupted = [&] { return killed_ || run_ != run; };
    auto usable = [](TweenBase& c) {
        if (c.killed_) return false;
        if (c.TargetGone()) {
            c.MarkKilled();
            return false;
        }
        return true;
    };
    if (to >= from) {
        // Index loops: a callback may not change the layout (it is locked) but may
        // destroy entries' targets.
        for (size_t g = 0; g < groups_.size(); ++g) {
            Group& group = groups_[g];
            if (group.start > to) break;
            for (size_t e = 0; e < group.entries.size(); ++e) {
                Entry& entry = group.entries[e];
                if (entry.tween) {
                    TweenBase& c = *entry.tween;
                    if (!usable(c)) continue;
                    double local = std::min(to - group.start, c.FullDuration());
                    // A child with no delay has local and pos_ both 0 on arrival, so the second
                    // test is what starts it.
                    if (local > c.pos_ || (!c.started_ && local >= c.delay_))
                        c.AdvanceTo(local, fire);
                    else if (local < c.pos_)
                        c.SeekTo(local);
                } else if (!entry.fired && group.start >= from) {
                    // Set before the call, or a callback that calls Complete on this sequence
                    // could be fired again from within itself. Silent moves set it too, so it
                    // means passed rather than called.
                    entry.fired = true;
                    if (fire && entry.callback) entry.callback();
                }
                if (interrupted()) return false;
            }
        }
        return true;
    }
    // Backward: latest entries first so the earliest ones' start values win.
    for (size_t g = groups_.size(); g-- > 0;) {
        Group& group = groups_[g];
        for (size_t e = group.entries.size(); e-- > 0;) {
            Entry& entry = group.entries[e];
            if (entry.tween) {
                TweenBase& c = *entry.tween;
                if (!usable(c)) continue;
                double local = std::clamp(to - group.start, 0.0, c.FullDuration());
                if (local < c.pos_ || (c.complete_ && local < c.FullDuration())) c.SeekTo(local);
            } else if (group.start >= to) {
                entry.fired = false;  // fires again when the timeline next passes it
            }
        }
    }
    return !interrupted();
}

void Sequence::Apply(float t) {
    if (!IsActive()) return;
    if (!IsStarted()) AdvanceTo(delay(), false);
    double local = std::clamp(static_cast<double>(t), 0.0, 1.0) * duration();
    // Moves only the entries; pos_ keeps the clock's place, so the next advance jumps back to it.
    MoveInLoop(CurrentLoopIndex(), local, local, false);
}

// Nested sequences pass the kill on through their own OnKilled.
void Sequence::OnKilled() {
    for (auto& group : groups_)
        for (auto& entry : group.entries)
            if (entry.tween) entry.tween->MarkKilled();
}

void Sequence::ForEachNested(const std::function<void(TweenBase&)>& fn) {
    for (auto& group : groups_)
        for (auto& entry : group.entries)
            if (entry.tween) {
                fn(*entry.tween);
                entry.tween->ForEachNested(fn);
            }
}

}  // namespace engine
