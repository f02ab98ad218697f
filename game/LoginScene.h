#pragma once
// The privacy-consent panel of the main scene. It stays hidden when the player has
// already accepted the terms on the boot screen of this run.
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine

class LoginScene : public engine::Component {
public:
    static constexpr const char* kNoConsentTip = "请同意隐私政策";

    engine::GameObject* panel = nullptr;  // default: this object
    engine::Toggle* privacyToggle = nullptr;
    engine::Button* confirmButton = nullptr;
    engine::Button* privacyLink = nullptr;

    void Start() override;

    void PerformTransition();
    void OpenPrivacyPolicy();

private:
    engine::GameObject* Panel();
};
