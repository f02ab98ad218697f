/*
 * Shows a running count of hits with a shrinking time bar. ShowHit raises the count, refills the
 * countdown and pulses the graphics; Update drains the countdown and calls StopHit when it runs
 * out, so the next hit counts from 1 again.
 */
#include "game/HitManager.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "config/GameplayConstants.h"

namespace {

constexpr float kPulseScale = 1.5f;
constexpr float kPulseTime = 0.2f;  // seconds each way

void SetScale(engine::GameObject* target, float scale) {
    if (target) target->transform().localScale = {scale, scale, 1};
}

}  // namespace

void HitManager::Pulse(engine::GameObject* target) {
    if (!target) return;
    // Two yoyo loops go from rest to 1.5 and back, 0.4 s in all. The earlier tween is killed so
    // that two never drive the same scale.
    engine::Tweens::DOKill(target->transform());
    engine::Tweens::DOScale(target->transform(), kPulseScale, kPulseTime)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void HitManager::ShowHit() {
    if (!startHit && hit) hit->SetActive(true);
    if (hitNum == 0) SetScale(hit_1, 0);
    hitNum += 1;
    countdown = static_cast<float>(GameplayConstants::hitcountdown);
    if (hitTimes) hitTimes->text = std::to_string(hitNum);
    engine::GameObject* countText = hitTimes ? hitTimes->gameObject() : nullptr;
    if (hitNum == 1) {
        if (hit_1) {
            engine::Tweens::DOKill(hit_1->transform());
            engine::Tweens::DOScale(hit_1->transform(), 1.0f, kPulseTime);
        }
        Pulse(hit_2);
        Pulse(hit_3);
        Pulse(countText);
    } else {
        Pulse(hit_3);
        Pulse(countText);
    }
    // The tweens read their start values on their first step, so the pulses start
    // from rest even when an earlier pulse was cut short. hit_1 keeps growing from 0
    // on the first hit.
    if (hitNum != 1) SetScale(hit_1, 1);
    SetScale(hit_2, 1);
    SetScale(hit_3, 1);
    SetScale(countText, 1);
    startHit = true;
}

void HitManager::StopHit() {
    hitNum = 0;
    startHit = false;
    if (hitTimes) hitTimes->text.clear();
    if (hit) hit->SetActive(false);
}

void HitManager::Update() {
    if (!startHit) return;
    countdown -= engine::Time::deltaTime();
    // At least 1, so a zero setting cannot divide by zero. With a setting of 10 and 4 s left, the
    // bar's x scale is 0.4.
    const float full = static_cast<float>(std::max(GameplayConstants::hitcountdown, 1));
    if (hitWaitTime) hitWaitTime->transform().localScale.x = std::max(countdown, 0.0f) / full;
    if (countdown <= kEndMargin) StopHit();
}
