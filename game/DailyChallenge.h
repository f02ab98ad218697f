#pragma once
// The daily board (每日一题): one board per local calendar day, played from the home
// screen's daily button, paying kReward coins once per day and keeping a streak of
// consecutive days (DailyRecord). Main thread.
//
// While the board is played the puzzle screen runs in daily mode (IsPlaying): the
// board comes from here instead of the stored level, no life is spent, and the level
// end pays the daily reward instead of the level's coins, so the stored level, title
// promotions and the level-end ad count are left as they were. Red envelopes are not
// offered on it (the scene assembly skips them in daily mode): the board may be
// replayed any number of times and must not become an endless source of cash offers.
//
// The scene assembly creates the one instance; Instance() never creates it.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "game/DailyRecord.h"
#include "puzzle/DailyDate.h"
#include "puzzle/LevelData.h"

class DailyChallenge : public engine::Component {
public:
    static constexpr int kReward = 50;  // coins for the first solve of a day's board
    static constexpr const char* kTitle = "每日一题";
    static constexpr const char* kUnavailableTip = "今日题目暂不可用";

    // The instance of the scene: set at creation, cleared when destroyed.
    static DailyChallenge* Instance();

    // Today on the device's local clock. Tests replace the clock with SetToday (an
    // empty function restores the device's).
    static DailyDate Today();
    static void SetToday(std::function<DailyDate()> today);

    void Awake() override;
    void OnDestroy() override;

    // Opens today's board on the puzzle screen in daily mode. False, with the tip
    // kUnavailableTip and the home screen back, when no board can be made; false and
    // nothing done while the puzzle screen is open already.
    bool Play();
    bool IsPlaying() const { return playing_; }
    // The board of the day Play was called on, grown on first use (the puzzle screen
    // starts it); null (logged) when the idiom table cannot yield one.
    const LevelData* MakeBoard();
    DailyDate BoardDay() const { return boardDay_; }

    // The board was solved: when its day still pays, records the day and pays kReward
    // coins. Both go to the settings store in the same call, so the frame's one commit
    // holds both or neither. Returns the coins paid (0 when the day was rewarded
    // already, or outside daily mode).
    int Complete();
    // Ends daily mode (the puzzle screen closes).
    void Leave();

    // Whether today's reward has been taken, and the streak as shown today.
    bool PlayedToday() const;
    int StreakToday() const;

private:
    DailyRecord record_;  // read from the store at creation, written through on a reward
    std::optional<LevelData> board_;
    DailyDate boardDay_{};
    bool playing_ = false;
};
