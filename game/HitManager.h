#pragma once
// The combo counter: idioms solved in quick succession (each within
// GameplayConstants::hitcountdown - 0.2 s of the previous one) count up on a panel
// with a shrinking time bar; the combo closes when its time runs out. Scene
// singleton; the scene assigns the panel and its parts. Every part is optional, so a
// counter created on demand (no panel) still counts.
#include "engine/core/GameObject.h"
#include "support/SingletonComponent.h"

namespace engine {
class Text;
}

class HitManager : public MorvikGames::Singleton::SingletonComponent<HitManager> {
public:
    // Seconds before the end at which an open combo closes.
    static constexpr float kEndMargin = 0.2f;

    engine::GameObject* hit = nullptr;  // the combo panel
    engine::Text* hitTimes = nullptr;   // the count
    // The time bar: its x scale shows countdown / hitcountdown (1 = full).
    engine::GameObject* hitWaitTime = nullptr;
    engine::GameObject* hit_1 = nullptr;
    engine::GameObject* hit_2 = nullptr;
    engine::GameObject* hit_3 = nullptr;
    float countdown = 0;  // seconds left, scaled game time
    bool startHit = false;
    int hitNum = 0;

    // One more solved idiom in the combo.
    void ShowHit();
    void StopHit();

    void Update() override;

private:
    void Pulse(engine::GameObject* target);
};
