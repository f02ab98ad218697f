#pragma once
// The settings popup with its two switches, sound effects ("sound_enabled") and
// background music ("music_enabled", through BackgroundMusic), and the text-size row
// (TextSizeRow) below them. Each button shows the open or closed picture for the
// stored value. The home screen shows and hides the
// popup; its close button hides it. Built from the template registered under
// kPrefabPath (RegisterPrefab), laid out on the 1080 x 1920 reference canvas.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

class SettingPopup : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/UI/Window/SettingPopup";
    // Registers the popup's template with engine::Resources under kPrefabPath.
    static void RegisterPrefab();

    engine::Ref<engine::Button> MusicBtn;
    engine::Ref<engine::Button> SoundBtn;
    engine::Ref<engine::Button> CloseBtn;  // hides the popup; may be unset
    std::shared_ptr<engine::Sprite> openBGM, closeBGM, openSound, closeSound;

    void Start() override;

    void OnSoundButtonPressed();
    void OnMusicButtonPressed();

private:
    static void ShowPicture(engine::Button* button, const std::shared_ptr<engine::Sprite>& picture);
};
