#pragma once
// The settings popup: sound effects ("sound_enabled"), background music
// ("music_enabled", through BackgroundMusic), traditional characters
// ("traditional_enabled", through ChineseScript) and the text-size row (TextSizeRow)
// below them. Each sound button shows the open or closed picture for the stored
// value; the script switch shows whether traditional characters are shown now. The
// home screen shows and hides the
// popup; its close button hides it. Built from the template registered under
// kPrefabPath (RegisterPrefab), laid out on the 1080 x 1920 reference canvas.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SettingPopup : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/UI/Window/SettingPopup";
    // Registers the popup's template with engine::Resources under kPrefabPath.
    static void RegisterPrefab();

    engine::Ref<engine::Button> MusicBtn;
    engine::Ref<engine::Button> SoundBtn;
    engine::Ref<engine::Button> CloseBtn;  // hides the popup; may be unset
    engine::Ref<engine::Button> TraditionalBtn;
    engine::Ref<engine::Text> traditionalState;  // "开" / "关" on the switch
    engine::Ref<engine::Image> traditionalDisc;  // the disc under it, dimmed when off
    std::shared_ptr<engine::Sprite> openBGM, closeBGM, openSound, closeSound;

    void Start() override;

    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    // Switches between simplified and traditional characters; the screens behind
    // redraw in place.
    void OnTraditionalButtonPressed();

private:
    void ShowTraditional();
    static void ShowPicture(engine::Button* button, const std::shared_ptr<engine::Sprite>& picture);
};
