/*
 * Polls the daily challenge each frame and rewrites the button's texts and marks only when the
 * day, the played state or the streak differs from what is shown.
 */
#include "game/DailyButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/DailyChallenge.h"

std::string DailyButton::StreakText(int days) {
    return days > 0 ? "连续" + std::to_string(days) + "天" : std::string();
}

void DailyButton::Start() {
    if (button)
        button->onClick.AddListener([] {
            if (DailyChallenge* daily = DailyChallenge::Instance()) daily->Play();
        });
    Refresh();
}

void DailyButton::Update() {
    Refresh();
}

void DailyButton::Refresh() {
    const DailyChallenge* daily = DailyChallenge::Instance();
    // Leaves the shown values untouched, so a later frame fills the button once an instance
    // exists.
    if (!daily) return;
    const DailyDate today = DailyChallenge::Today();
    const bool played = daily->PlayedToday();
    const int days = daily->StreakToday();
    // Packs day and played state into one number: day key K gives 2K while open and 2K + 1 once
    // played, so no two states collide.
    const int key = today.Key() * 2 + (played ? 1 : 0);
    if (key == shownKey_ && days == shownStreak_) return;  // texts are re-rasterised on change
    shownKey_ = key;
    shownStreak_ = days;
    if (state) state->text = played ? kDoneText : kOpenText;
    if (streak) {
        streak->text = StreakText(days);
        streak->gameObject()->SetActive(days > 0);
    }
    if (day) day->text = std::to_string(today.day);
    if (openMark) openMark->SetActive(!played);
    if (doneMark) doneMark->SetActive(played);
}
