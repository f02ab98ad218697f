#pragma once
// The privacy-consent panel of the main scene: shown over the home screen each time the
// main scene starts, hidden once the player ticks its box and confirms; that confirm is
// the run's privacy consent, which releases the reports held back until then. It is
// the one place that offers the game server's privacy page.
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
