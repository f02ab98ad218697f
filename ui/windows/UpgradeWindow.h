#pragma once
// Announces that a title promotion is ready: the character in the look of the rung the
// completed levels have reached. Confirm goes back to the main screen, where the
// promotion button waits; close leaves the player where they are with the button
// ready on the main screen.
#include "engine/core/World.h"
#include "ui/WindowBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UpgradeWindow : public WindowBase {
public:
    engine::Button* CloseBtn = nullptr;
    engine::Button* ConfirmBtn = nullptr;
    engine::Image* Character_head = nullptr;
    engine::Image* Character_body = nullptr;
    engine::Text* FameText = nullptr;  // the new title

    void OnInit() override;
    void OnShow() override;
    void OnShow(UIEventData* data) override;
    void Confirm();
    void Close();

    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);
};
