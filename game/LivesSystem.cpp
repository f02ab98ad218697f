/*
 * Keeps the number of lives in the settings store and regenerates them on a wall-clock countdown.
 * Subscribe triggers CatchUp once, which pays the lives earned while the game was closed and
 * restarts the countdown; from then on Update ticks it. Each tick stores the arrival time of the
 * next life, which is what the next run's CatchUp starts from. Changes reach the subscribers
 * through StartCountdown, StopCountdown and Update, so StoreLives alone tells nobody.
 */
#include "game/LivesSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/CoinsSystem.h"
#include "config/GameplayConstants.h"

namespace {

std::function<std::int64_t()>& ClockOverride() {
    static std::function<std::int64_t()> clock;
    return clock;
}

// The whole text must be one decimal number: empty text, trailing characters as in "12x" and
// values beyond 64 bits all give nullopt.
std::optional<std::int64_t> ParseTime(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string LivesSystem::LevelKey(int levelId) {
    return "num_level_" + std::to_string(levelId);
}

std::int64_t LivesSystem::Now() {
    if (auto& clock = ClockOverride()) return clock();
    return engine::Time::UnixTimeMillis();
}

void LivesSystem::SetClock(std::function<std::int64_t()> clock) {
    ClockOverride() = std::move(clock);
}

int LivesSystem::lives() const {
    return engine::Settings::GetInt(LivesKey, 0);
}

void LivesSystem::StoreLives(int value) {
    engine::Settings::SetInt(LivesKey, value);
}

bool LivesSystem::GetCanLevelLives(int level) {
    const std::string key = LevelKey(level);
    // Anything but an explicit 0 means the level's life is still owed.
    const int cost = engine::Settings::GetInt(key, 1) == 0 ? 0 : 1;
    // With no lives left, an unpaid level gives 0 - 1 = -1 and is refused, while a paid one gives
    // 0 and may be entered again.
    if (lives() - cost < 0) return false;
    if (cost == 1) {
        engine::Settings::SetInt(key, 0);
        RemoveLife();
    }
    return true;
}

void LivesSystem::RemoveLife() {
    const int value = std::max(lives() - 1, 0);
    StoreLives(value);
    // A running countdown is left alone, so losing a second life does not restart the wait for the
    // first.
    if (value < GameplayConstants::MaxLives && !runningCountdown)
        StartCountdown(GameplayConstants::timeToNextLife);
}

void LivesSystem::AddLife() {
    const int value = lives() + 1;
    StoreLives(value);
    if (value < GameplayConstants::MaxLives) {
        if (!runningCountdown) StartCountdown(GameplayConstants::timeToNextLife);
    } else {
        StopCountdown();
    }
}

// A negative count adds nothing. With a cap of 5, 3 lives plus 1 stores 4 and returns true; 3 plus
// 4 stores 5, ends the countdown and returns false.
bool LivesSystem::AddLife(int count) {
    const int value = lives() + std::max(count, 0);
    if (value < GameplayConstants::MaxLives) {
        StoreLives(value);
        if (!runningCountdown) StartCountdown(GameplayConstants::timeToNextLife);
        return true;
    }
    StoreLives(GameplayConstants::MaxLives);
    StopCountdown();
    return false;
}

void LivesSystem::RefillLives() {
    StoreLives(GameplayConstants::MaxLives);
    if (coinsSystem) coinsSystem->SpendCoins(GameplayConstants::livesRefillCost);
    // Comes after StoreLives because the finish callbacks are given the count read back from the
    // store.
    StopCountdown();
}

void LivesSystem::StoreNextLifeTime(std::int64_t now, long long wholeSecondsLeft) {
    // An absolute time, so it stays meaningful across runs: 90 seconds left at 1000000 ms is
    // stored as "1090000".
    engine::Settings::SetString(NextLifeTimeKey, std::to_string(now + wholeSecondsLeft * 1000));
}

void LivesSystem::StartCountdown(int seconds) {
    const std::int64_t now = Now();
    StoreNextLifeTime(now, seconds);
    timeSpan = seconds;
    actTime = now;
    runningCountdown = true;
    NotifyUpdate();
}

void LivesSystem::StopCountdown() {
    runningCountdown = false;
    NotifyFinish();
}

void LivesSystem::Update() {
    if (!runningCountdown) return;
    const std::int64_t now = Now();
    const double passed = static_cast<double>(now - actTime) / 1000.0;
    if (passed <= 1.0) return;
    actTime = now;
    timeSpan -= passed;
    // A long stall (the machine slept with the game open) may cover several lives;
    // each full period that went by pays its own life instead of being lost.
    while (std::floor(timeSpan) < 1.0) {
        // With a period of 300 s and 10 s left, a stall of 650 s gives timeSpan -640. The passes
        // leave 300 - 640 = -340, then -40, then 260: three lives paid and 40 s already counted
        // towards the fourth.
        const double overshoot = -timeSpan;
        // Clears runningCountdown, without which AddLife would not start the next full period.
        StopCountdown();
        AddLife();
        if (!runningCountdown) return;  // at the cap
        timeSpan -= std::max(overshoot, 0.0);
    }
    const long long whole = static_cast<long long>(std::floor(timeSpan));
    StoreNextLifeTime(now, whole);
    NotifyUpdate();
}

void LivesSystem::CatchUp() {
    const int maxLives = GameplayConstants::MaxLives;
    const int t = std::max(GameplayConstants::timeToNextLife, 1);
    int value = lives();
    if (value >= maxLives) return;

    std::optional<std::int64_t> next;
    if (engine::Settings::HasKey(NextLifeTimeKey)) {
        const std::string text = engine::Settings::GetString(NextLifeTimeKey);
        next = ParseTime(text);
        if (!next) engine::Log::Error("LivesSystem: unreadable next_life_time \"" + text + "\"");
    }
    if (!next) {
        // Below the cap with no arrival time known: regenerate from now on rather than
        // never again.
        StartCountdown(t);
        return;
    }
    const std::int64_t now = Now();
    if (*next > now) {
        long long seconds = (*next - now) / 1000;
        // An arrival further away than one period means the clock was moved back; no
        // life ever needs more than one period.
        seconds = std::min<long long>(seconds, t);
        StartCountdown(static_cast<int>(std::max<long long>(seconds, 1)));
        return;
    }
    // One life arrived at *next and one more for each full period since. With t = 300, 1 life and
    // e = 650, that makes 1 + 2 + 1 = 4 lives, and 300 - 50 = 250 s remain to the next.
    const long long e = (now - *next) / 1000;
    const long long caught = static_cast<long long>(value) + e / t + 1;
    value = static_cast<int>(std::min<long long>(caught, maxLives));
    StoreLives(value);
    if (value < maxLives) StartCountdown(static_cast<int>(t - e % t));
}

int LivesSystem::Subscribe(UpdateCallback update, FinishCallback finish) {
    if (!init) {
        init = true;
        // Runs before the new subscriber is added, so the countdown started here does not call it;
        // it gets its first report below, from the settled state.
        CatchUp();
    }
    const int id = nextId_++;
    subscribers_.push_back({id, update, finish});
    const int value = lives();
    if (value < GameplayConstants::MaxLives) {
        if (update) update(timeSpan, value);
    } else if (finish) {
        finish(value);
    }
    return id;
}

void LivesSystem::Unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void LivesSystem::NotifyUpdate() {
    const int value = lives();
    // Iterating over a copy lets a callback subscribe or unsubscribe. One removed during the pass
    // is still called in that pass.
    auto snapshot = subscribers_;
    for (auto& s : snapshot)
        if (s.update) s.update(timeSpan, value);
}

void LivesSystem::NotifyFinish() {
    const int value = lives();
    auto snapshot = subscribers_;
    for (auto& s : snapshot)
        if (s.finish) s.finish(value);
}
