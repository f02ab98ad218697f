#pragma once
// A timeline of tweens and callbacks: ordered steps, each a group of entries that
// start at the same time and run in parallel. Append starts a new group at the current
// end, Join adds to the group of the last added entry, Insert places a group at any
// time. The sequence's duration is the end of its last entry or interval.
//
// Tweens put into a sequence belong to it: the sequence drives them from its own
// clock (their pause flag, clock choice and auto-kill are ignored; their delay and
// finite loops are part of their length; endless loops count as one). Their start
// values are read when the sequence first reaches them, so a tween appended after
// another of the same property starts where that one ended. On each new Restart loop
// the entries are rewound in reverse order (back to the first entry's start values)
// and played again; a Yoyo loop plays the timeline backward. Callbacks and nested
// callbacks fire only while the timeline moves forward. Incremental loops play as
// Restart. The layout is fixed once the sequence starts: later additions are refused
// with a warning.
#include <memory>
#include <vector>

#include "engine/tween/TweenBase.h"

namespace engine {

class Sequence final : public TweenBase {
public:
    Sequence();
    ~Sequence() override;

    // Each returns false (and logs a warning) when the entry is refused: the sequence
    // has started, the tween is gone, already inside a sequence, or this sequence itself.
    bool Append(const std::shared_ptr<TweenBase>& tween);
    // Puts the tween at time 0 and moves everything else later by its length.
    bool Prepend(const std::shared_ptr<TweenBase>& tween);
    // Starts together with the last appended, joined or inserted entry (or interval).
    bool Join(const std::shared_ptr<TweenBase>& tween);
    bool Insert(float atSeconds, const std::shared_ptr<TweenBase>& tween);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);
    bool AppendCallback(Callback fn);
    bool InsertCallback(float atSeconds, Callback fn);

    void Apply(float t) override;

    size_t GroupCount() const { return groups_.size(); }

protected:
    void Begin() override {}
    void MoveInLoop(int loop, double from, double to, bool fire) override;
    void OnKilled() override;
    void ForEachNested(const std::function<void(TweenBase&)>& fn) override;

private:
    struct Entry {
        std::shared_ptr<TweenBase> tween;  // or, when null, a callback
        Callback callback;
        bool fired = false;
    };
    struct Group {
        double start = 0;
        std::vector<Entry> entries;
    };

    bool CanAdd(const char* what) const;
    bool Adopt(const std::shared_ptr<TweenBase>& tween);
    void Place(double start, Entry entry, double length);
    double MapToTimeline(int loop, double local) const;
    // Moves every entry from timeline time `from` to `to`. False when a callback
    // restarted, completed or killed the sequence (the move was abandoned).
    bool MoveEntries(double from, double to, bool fire);

    std::vector<Group> groups_;  // sorted by start, one group per start time
    double lastStart_ = 0;       // start of the last added entry or interval
    double timeline_ = 0;        // where the entries currently stand
};

}  // namespace engine
