/*
 * Assembles the boot screen in code: the shared scene controllers first, then a canvas, its
 * widgets and the HomeScene component on the canvas itself. Positions are offsets from the
 * parent's centre with y pointing up, so the canvas runs from -540 to 540 across and from -960 to
 * 960 in height. HomeScene receives pointers to the widgets it works with, all set before the
 * build function returns; the remaining labels and pictures are only decoration.
 */
#include "app/SceneLayouts.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/HomeScene.h"
#include "ui/windows/Widgets.h"

namespace app {

namespace {

// The boot screen on the 1080 x 1920 canvas.
struct BootLayout {
    static constexpr engine::Vector2 Screen{1080, 1920};
    // The logo carries the title on its tiles.
    static constexpr engine::Vector2 LogoPos{0, 320};
    static constexpr float LogoWidth = 920;
    static constexpr engine::Vector2 SubtitlePos{0, -40};
    static constexpr float SubtitleFont = 56;
    static constexpr engine::Vector2 PlayPos{0, -450};
    static constexpr engine::Vector2 PlaySize{560, 190};
    static constexpr engine::Vector2 CheckboxPos{-330, -650};
    static constexpr float CheckboxSize = 80;
    // The consent row is fitted by hand. The checkbox covers x -370 to -290, this text is 340 wide
    // and covers -290 to 50, and the link is 300 wide and covers 65 to 365. Widening one part
    // means shifting its neighbours.
    static constexpr engine::Vector2 ConsentTextPos{-120, -650};
    static constexpr engine::Vector2 PolicyLinkPos{215, -650};
    // Same centre as the play button, so the bar takes up the button's place; move the two
    // together.
    static constexpr engine::Vector2 ProgressPos{0, -450};
    static constexpr engine::Vector2 ProgressSize{800, 64};
    static constexpr engine::Vector2 CreditPos{0, -900};
};

}  // namespace

void BuildBootScene(engine::World& world) {
    using widgets::Palette;
    CreateSceneControllers(world);
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->transform().sizeDelta = BootLayout::Screen;
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();

    widgets::Image(canvas, "Background", "Art/Background", {0, 0}, BootLayout::Screen)
        ->fillsLetterbox = true;
    widgets::Logo(canvas, "Logo", BootLayout::LogoPos, BootLayout::LogoWidth);
    widgets::Label(canvas, "Subtitle", "四字成语 · 纵横填字", BootLayout::SubtitlePos, {900, 80},
                   BootLayout::SubtitleFont, Palette::Ink);

    auto* scene = canvas->AddComponent<HomeScene>();
    scene->playButton = widgets::Button(canvas, "Play", "Art/Button_Red", BootLayout::PlayPos,
                                        BootLayout::PlaySize, "开始游戏", 72);
    scene->privacyToggle = widgets::Checkbox(canvas, "PrivacyToggle", BootLayout::CheckboxPos,
                                             BootLayout::CheckboxSize);
    widgets::Label(canvas, "Consent", "我已阅读并同意", BootLayout::ConsentTextPos, {340, 80}, 44,
                   Palette::Ink);
    scene->privacyLink = widgets::Button(canvas, "PrivacyLink", "", BootLayout::PolicyLinkPos,
                                         {300, 90}, "《隐私政策》", 44, Palette::Red);
    // The link has no picture of its own, so its image is made transparent and just the red label
    // is seen.
    scene->privacyLink->GetComponent<engine::Image>()->color = engine::Color::Clear();

    engine::GameObject* group =
        widgets::Node(canvas, "Progress", BootLayout::ProgressPos, BootLayout::ProgressSize);
    scene->progressFill = widgets::Bar(group, "Bar", {0, 0}, BootLayout::ProgressSize);
    scene->progressText =
        widgets::Label(group, "Percent", "0%", {0, 80}, {300, 70}, 44, Palette::Ink);
    // Bar and percentage are both children of this group, so hiding or showing it handles them
    // together.
    scene->progressGroup = group;

    widgets::Label(canvas, "Credit", "成语数据来自 CC-CEDICT（CC BY-SA 4.0）",
                   BootLayout::CreditPos, {1000, 60}, 32, Palette::Ink);
}

}  // namespace app
