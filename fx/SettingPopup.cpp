/*
 * Builds the settings window in code and keeps its switches in step with the stored choices.
 * BuildSettingPopup, registered as a prefab factory, creates the object tree, fills in the popup's
 * fields and then activates it. Start connects the buttons and shows the current values. After
 * that each press changes its setting first and then redraws its own switch.
 */
#include "fx/SettingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fx/BackgroundMusic.h"
#include "fx/SoundManager.h"
#include "fx/TextSizeRow.h"
#include "support/i18n/ChineseScript.h"

namespace {

// The popup on the 1080 x 1920 reference canvas (canvas units, centre origin).
struct SettingPopupLayout {
    static constexpr engine::Vector2 screen{1080, 1920};
    static constexpr const char* backdrop = "Art/Backdrop";
    static constexpr const char* panel = "Art/Window_Panel";
    static constexpr engine::Vector2 panelSize{820, 1240};
    static constexpr const char* titleArt = "Art/Window_Title";
    static constexpr engine::Vector2 titleSize{600, 130};
    // The panel's top edge is at 1240 / 2 = 620, so the title is centred on that edge and reaches
    // from 555 to 685.
    static constexpr float titleY = 620;
    static constexpr const char* title = "设置";
    static constexpr float titleFontSize = 64;
    static constexpr uint32_t titleColour = 0xFFF1C6;
    // Columns mirror each other about the panel's centre. A label 300 wide covers -320 to -20 and
    // a disc 200 wide covers 70 to 270, both inside the panel's half width of 410.
    static constexpr float rowLabelX = -170, rowButtonX = 170;
    // Rows are 240 apart, which leaves 40 units between discs 200 high. A change to the disc size
    // or to one row has to keep that gap.
    static constexpr float soundRowY = 380, musicRowY = 140, traditionalRowY = -100;
    static constexpr float textSizeRowY = -400;
    static constexpr engine::Vector2 labelSize{300, 120};
    static constexpr float labelFontSize = 60;
    static constexpr uint32_t labelColour = 0x7A1C12;
    static constexpr const char* soundLabel = "音效";
    static constexpr const char* musicLabel = "音乐";
    // Written in the script it switches to, as players look for it.
    static constexpr const char* traditionalLabel = "繁體";
    static constexpr const char* switchOn = "开";
    static constexpr const char* switchOff = "关";
    static constexpr float switchFontSize = 72;
    static constexpr uint32_t switchTextColour = 0xFFF1C6;
    static constexpr uint32_t switchOffTint = 0x9A8F86;     // the disc of a switch that is off
    static constexpr engine::Vector2 switchSize{150, 150};  // touch target >= 120
    // The light switch icons sit on a red disc so they read on the parchment panel.
    static constexpr const char* switchDisc = "Art/Button_Round_Red";
    static constexpr engine::Vector2 switchDiscSize{200, 200};
    static constexpr const char* closeArt = "Art/Icon_Close";
    static constexpr engine::Vector2 closeSize{120, 120};
    // With a size of 120 the button covers 310 to 430 across and 520 to 640 up, so it overhangs
    // the panel's corner at (410, 620) by 20 units each way.
    static constexpr engine::Vector2 closePos{370, 580};
    static constexpr const char* musicOn = "Art/Icon_Music_On";
    static constexpr const char* musicOff = "Art/Icon_Music_Off";
    static constexpr const char* soundOn = "Art/Icon_Sound_On";
    static constexpr const char* soundOff = "Art/Icon_Sound_Off";
};

using L = SettingPopupLayout;

// Positions are relative to the parent's origin. The panel sits at (0, 0) in the root, so the row
// positions given for it are also positions in the popup.
engine::GameObject* Node(engine::World& world, const char* name, engine::GameObject* parent,
                         engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* go = world.CreateGameObject(name, parent);
    go->transform().localPosition = {pos.x, pos.y, 0};
    go->transform().sizeDelta = size;
    return go;
}

// `sliced` is for art stretched to another shape, such as the panel: its borders keep their size
// while the middle stretches. Icons leave it off.
engine::Image* AddImage(engine::GameObject* go, const char* art, bool sliced = false) {
    engine::Image* image = go->AddComponent<engine::Image>();
    image->SetSprite(art);
    if (sliced) image->type = engine::Image::Type::Sliced;
    return image;
}

engine::Text* AddText(engine::GameObject* go, const char* text, float size, uint32_t colour) {
    engine::Text* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->color = engine::Color::FromRgb(colour);
    return label;
}

// The two parts of a switch that a caller may need later: the disc to tint and the button to
// listen to.
struct Switch {
    engine::Image* disc;
    engine::Button* button;
};

// Disc and button are siblings at the same position, with the disc made first so that the button's
// picture lies over it. The button's image gets no sprite here; ShowPicture supplies it for sound
// and music when the popup starts.
Switch AddSwitch(engine::World& world, const char* name, engine::GameObject* parent, float y) {
    engine::GameObject* disc =
        Node(world, "SwitchDisc", parent, {L::rowButtonX, y}, L::switchDiscSize);
    engine::Image* discImage = AddImage(disc, L::switchDisc);
    // The disc is larger than the button (200 against 150) and must not take the taps meant for
    // it.
    discImage->raycastTarget = false;
    engine::GameObject* go = Node(world, name, parent, {L::rowButtonX, y}, L::switchSize);
    go->AddComponent<engine::Image>()->preserveAspect = true;
    return {discImage, go->AddComponent<engine::Button>()};
}

// Matches the factory form that RegisterPrefab hands over: it builds one popup under `parent` and
// returns its root, already active.
engine::GameObject* BuildSettingPopup(engine::World& world, engine::GameObject* parent) {
    // Built inactive so the popup's fields are in place before it wakes.
    engine::GameObject* root = Node(world, "SettingPopup", parent, {0, 0}, L::screen);
    root->SetActive(false);
    // Dims the whole window, not only the game area.
    AddImage(Node(world, "Backdrop", root, {0, 0}, L::screen), L::backdrop)->fillsLetterbox = true;

    engine::GameObject* panel = Node(world, "Panel", root, {0, 0}, L::panelSize);
    AddImage(panel, L::panel, true);
    engine::GameObject* title = Node(world, "Title", panel, {0, L::titleY}, L::titleSize);
    AddImage(title, L::titleArt)->raycastTarget = false;
    AddText(Node(world, "TitleText", title, {0, 0}, L::titleSize), L::title, L::titleFontSize,
            L::titleColour)
        ->fontStyle = engine::FontStyle::Bold;

    AddText(Node(world, "SoundLabel", panel, {L::rowLabelX, L::soundRowY}, L::labelSize),
            L::soundLabel, L::labelFontSize, L::labelColour);
    AddText(Node(world, "MusicLabel", panel, {L::rowLabelX, L::musicRowY}, L::labelSize),
            L::musicLabel, L::labelFontSize, L::labelColour);
    AddText(
        Node(world, "TraditionalLabel", panel, {L::rowLabelX, L::traditionalRowY}, L::labelSize),
        L::traditionalLabel, L::labelFontSize, L::labelColour);

    auto* popup = root->AddComponent<SettingPopup>();
    // Only the button is kept for sound and music, since their state shows in the icon. The script
    // switch below keeps its disc too, because its state shows in the tint.
    popup->SoundBtn = AddSwitch(world, "SoundBtn", panel, L::soundRowY).button;
    popup->MusicBtn = AddSwitch(world, "MusicBtn", panel, L::musicRowY).button;
    const Switch traditional = AddSwitch(world, "TraditionalBtn", panel, L::traditionalRowY);
    popup->TraditionalBtn = traditional.button;
    popup->traditionalDisc = traditional.disc;
    // The switch shows a word, not a picture: its own image only takes the taps.
    traditional.button->GetComponent<engine::Image>()->color = engine::Color::Clear();
    // The off word is only a starting value; ShowTraditional replaces it with the real state in
    // Start.
    popup->traditionalState =
        AddText(Node(world, "State", traditional.button->gameObject(), {0, 0}, L::switchSize),
                L::switchOff, L::switchFontSize, L::switchTextColour);
    popup->traditionalState->fontStyle = engine::FontStyle::Bold;
    TextSizeRow::Build(world, panel, L::textSizeRowY);
    engine::GameObject* close = Node(world, "CloseBtn", panel, L::closePos, L::closeSize);
    AddImage(close, L::closeArt);
    popup->CloseBtn = close->AddComponent<engine::Button>();
    // The four pictures must be in place before the root is activated, as Start picks from them
    // for the first display.
    popup->openBGM = engine::Sprite::Load(L::musicOn);
    popup->closeBGM = engine::Sprite::Load(L::musicOff);
    popup->openSound = engine::Sprite::Load(L::soundOn);
    popup->closeSound = engine::Sprite::Load(L::soundOff);

    root->SetActive(true);
    return root;
}

}  // namespace

// Has to run before the popup is requested by kPrefabPath, as this call is what ties the path to
// the builder.
void SettingPopup::RegisterPrefab() {
    engine::Resources::RegisterPrefab(kPrefabPath, &BuildSettingPopup);
}

// Draws on the button's target graphic when that is an Image. The cast gives null when the target
// is unset or another kind of graphic, and then the Image on the button's own object is used. With
// neither, nothing changes.
void SettingPopup::ShowPicture(engine::Button* button,
                               const std::shared_ptr<engine::Sprite>& picture) {
    if (!button) return;
    engine::Image* image = dynamic_cast<engine::Image*>(button->targetGraphic.Get());
    if (!image) image = button->GetComponent<engine::Image>();
    if (image) image->sprite = picture;
}

void SettingPopup::Start() {
    // Listeners hold a checked reference and not `this`, so a click that arrives after the popup
    // is destroyed does nothing.
    engine::Ref<SettingPopup> self = this;
    if (engine::Button* music = MusicBtn.Get())
        music->onClick.AddListener([self] {
            if (SettingPopup* p = self.Get()) p->OnMusicButtonPressed();
        });
    if (engine::Button* sound = SoundBtn.Get())
        sound->onClick.AddListener([self] {
            if (SettingPopup* p = self.Get()) p->OnSoundButtonPressed();
        });
    if (engine::Button* traditional = TraditionalBtn.Get())
        traditional->onClick.AddListener([self] {
            if (SettingPopup* p = self.Get()) p->OnTraditionalButtonPressed();
        });
    if (engine::Button* close = CloseBtn.Get())
        close->onClick.AddListener([self] {
            // Closing only deactivates the object, so its listeners and pictures are kept for the
            // next showing.
            if (SettingPopup* p = self.Get()) p->gameObject()->SetActive(false);
        });
    ShowPicture(MusicBtn.Get(), BackgroundMusic::MusicEnabled() ? openBGM : closeBGM);
    ShowPicture(SoundBtn.Get(), SoundManager::SoundEnabled() ? openSound : closeSound);
    ShowTraditional();
}

void SettingPopup::OnTraditionalButtonPressed() {
    using MorvikGames::i18n::ChineseScript;
    // From what is shown: when traditional cannot be shown, a press tries again
    // rather than silently turning a choice off that the player never saw on.
    ChineseScript::SetTraditional(!ChineseScript::Traditional());
    // Reads the state back instead of assuming the press worked: if traditional characters cannot
    // be shown, the switch stays off.
    ShowTraditional();
}

void SettingPopup::ShowTraditional() {
    const bool on = MorvikGames::i18n::ChineseScript::Traditional();
    if (engine::Text* state = traditionalState.Get()) state->text = on ? L::switchOn : L::switchOff;
    // White leaves the disc art in its own colours, while the off tint dulls it.
    if (engine::Image* disc = traditionalDisc.Get())
        disc->color = on ? engine::Color::White() : engine::Color::FromRgb(L::switchOffTint);
}

// The setting decides whether later PlaySound calls start anything; sounds already playing are not
// cut off by this press.
void SettingPopup::OnSoundButtonPressed() {
    if (SoundManager::SoundEnabled()) {
        SoundManager::SetSoundEnabled(false);
        ShowPicture(SoundBtn.Get(), closeSound);
    } else {
        SoundManager::SetSoundEnabled(true);
        ShowPicture(SoundBtn.Get(), openSound);
    }
}

void SettingPopup::OnMusicButtonPressed() {
    // May be null when no music object is alive. The choice is then written straight to the
    // settings, otherwise the press would change the picture and nothing else.
    BackgroundMusic* music = BackgroundMusic::instance.Get();
    if (BackgroundMusic::MusicEnabled()) {
        if (music)
            music->Stop();
        else
            engine::Settings::SetInt(BackgroundMusic::kMusicEnabledKey, 0);
        ShowPicture(MusicBtn.Get(), closeBGM);
    } else {
        if (music)
            music->Continue();
        else
            engine::Settings::SetInt(BackgroundMusic::kMusicEnabledKey, 1);
        ShowPicture(MusicBtn.Get(), openBGM);
    }
}
