#pragma once
// The home screen's daily button: opens today's board and shows where the player
// stands today, by word and by mark (not by colour alone): the day of the month on
// the calendar, "未完成" with a red dot while today's reward waits, "已完成" with a
// tick once it is taken, and above it the streak of consecutive days.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class DailyButton : public engine::Component {
public:
    static constexpr const char* kOpenText = "未完成";
    static constexpr const char* kDoneText = "已完成";

    // Set by the scene.
    engine::Button* button = nullptr;
    engine::Text* state = nullptr;           // kOpenText / kDoneText
    engine::Text* streak = nullptr;          // "连续N天", hidden at 0
    engine::Text* day = nullptr;             // the day of the month, on the calendar
    engine::GameObject* openMark = nullptr;  // the red dot: today's reward waits
    engine::GameObject* doneMark = nullptr;  // the tick: today's reward is taken

    // "连续3天"; empty for 0.
    static std::string StreakText(int days);

    void Start() override;
    // Follows the day and the record (midnight passes, a reward is taken).
    void Update() override;
    void Refresh();

private:
    int shownKey_ = -1;  // what is on the button: day key * 2 + played, streak
    int shownStreak_ = -1;
};
