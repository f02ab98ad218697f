#pragma once
// Celebrates a title promotion: the player's character at the current title rung, the
// celebration characters one after another, the title banner's pulse; confirm runs
// the opener's action.
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/TweenHandle.h"
#include "ui/WindowBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class CongratulationsWindow : public WindowBase {
public:
    static constexpr float kStepTime = 0.25f;  // seconds per scale / fade step

    engine::Button* ConfirmBtn = nullptr;
    engine::Image* Character_head = nullptr;
    engine::Image* Character_body = nullptr;
    engine::Image* Fame = nullptr;
    std::vector<engine::Image*> Congratulations;  // shown one by one
    CongratulationsWindowData* congratulationsWindowData = nullptr;
    float wait = 0.3f;
    engine::GameObject* levelupring = nullptr;
    engine::GameObject* levelupstars = nullptr;
    engine::GameObject* Title = nullptr;
    engine::SequenceHandle Anim;
    engine::GameObject* CharacterContent = nullptr;

    void OnInit() override;
    void OnShow() override;
    void OnShow(UIEventData* data) override;
    void Confirm();

    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);

private:
    engine::GameObject* emblem_ = nullptr;  // stands in for missing character art
    engine::Text* fameCaption_ = nullptr;   // the title reached
    engine::Routine Play();
    void Pulse();
};
