#pragma once
// Lives: entering a level for the first time costs one; lives come back one at a time
// on a countdown of GameplayConstants::timeToNextLife seconds, also while the game is
// closed, up to GameplayConstants::MaxLives.
//
// Stored state (settings store): "num_lives", the per-level payment flags
// "num_level_{levelId}" (absent or 1 = entering costs a life, 0 = paid) and, while a
// countdown runs, "next_life_time": the arrival time of the next life as the decimal
// text of milliseconds since 1970-01-01 UTC. The countdown itself lives in memory and
// is rebuilt from "next_life_time" at the first Subscribe of a run (the catch-up).
//
// The countdown follows the wall clock (it must keep running while the game is
// closed), read through Now(); tests replace the clock with SetClock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class CoinsSystem;

class LivesSystem : public engine::Component {
public:
    static constexpr const char* LivesKey = "num_lives";
    static constexpr const char* NextLifeTimeKey = "next_life_time";
    // "num_level_{0}" for a levelId.
    static std::string LevelKey(int levelId);

    // Time left and lives.
    using UpdateCallback = std::function<void(double secondsLeft, int lives)>;
    using FinishCallback = std::function<void(int lives)>;

    double timeSpan = 0;  // seconds left to the next life
    bool runningCountdown = false;
    bool init = false;         // the catch-up of this run is done
    std::int64_t actTime = 0;  // wall-clock ms of the last countdown tick
    // Coins taken by a refill; set by the game controller (none: the refill is free).
    CoinsSystem* coinsSystem = nullptr;

    int lives() const;

    // Entry check for level `level` (a levelId): false when the level is unpaid and no
    // life is left; otherwise pays the level's life if not yet paid and answers true.
    bool GetCanLevelLives(int level);
    // One regenerated life.
    void AddLife();
    // Lives from a reward; true when still below the cap afterwards.
    bool AddLife(int count);
    void RemoveLife();
    // Lives to MaxLives for livesRefillCost coins (to no less than zero).
    void RefillLives();
    void StartCountdown(int seconds);
    void StopCountdown();

    // Runs the catch-up once per run, adds both callbacks and reports the state at once
    // (update when below the cap, finish otherwise). Returns an id for Unsubscribe.
    int Subscribe(UpdateCallback update, FinishCallback finish);
    void Unsubscribe(int id);

    void Update() override;

    // Wall clock in ms since 1970-01-01 UTC (system clock unless replaced).
    static std::int64_t Now();
    // Replaces the clock (tests); an empty function restores the system clock.
    static void SetClock(std::function<std::int64_t()> clock);

private:
    struct Subscriber {
        int id;
        UpdateCallback update;
        FinishCallback finish;
    };
    void CatchUp();
    void StoreLives(int value);
    void NotifyUpdate();
    void NotifyFinish();
    void StoreNextLifeTime(std::int64_t now, long long wholeSecondsLeft);

    std::vector<Subscriber> subscribers_;
    int nextId_ = 1;
};
