#pragma once
// The boot screen: starts loading the main scene in the background at once (holding
// its activation back), and lets it in once the player has ticked the privacy box and
// pressed play, after the progress bar has run to the end.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

class HomeScene : public engine::Component {
public:
    static constexpr const char* kNoConsentTip = "请同意隐私政策";

    // Set by the scene.
    engine::Button* playButton = nullptr;
    engine::Toggle* privacyToggle = nullptr;
    engine::Button* privacyLink = nullptr;
    engine::GameObject* progressGroup = nullptr;  // shown instead of the play button
    // The bar's fill: its x scale shows the progress (pivot at its left edge).
    engine::GameObject* progressFill = nullptr;
    engine::Text* progressText = nullptr;  // optional percentage
    std::string sceneName = "MainScene";

    std::shared_ptr<engine::SceneLoadOperation> async;
    float progress = 0;  // what the bar shows, 0..1

    void Awake() override;
    void Start() override;

    void PerformTransition();
    void OpenPrivacyPolicy();

private:
    engine::Routine LoadScene();
    engine::Routine Transition();
    void ShowProgress(float value);
    bool transitioning_ = false;
};
