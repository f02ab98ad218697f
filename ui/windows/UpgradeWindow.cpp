/*
 * Builds the promotion announcement and fills it from the title ladder each time it is shown.
 * Build creates the widgets and stores their pointers in the component, OnInit connects the two
 * buttons, and OnShow picks the pictures and title for the current level count. Both buttons end
 * in Close, which tells the main scene to open its upgrade step and then hides the window.
 */
#include "ui/windows/UpgradeWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/SceneManager.h"
#include "ui/ScaledText.h"
#include "ui/UIManager.h"
#include "ui/windows/UpgradeManager.h"
#include "ui/windows/Widgets.h"

namespace {

// Layout on the 1080 x 1920 canvas (panel-centred).
struct Layout {
    static constexpr engine::Vector2 Panel{940, 1220};
    static constexpr engine::Vector2 LinePos{0, 400};
    // The figure is 700 units high before scaling, so at 0.95 it spans y from about -352 to 312.
    // The title plate, 120 high around -330, therefore covers its lowest part.
    static constexpr engine::Vector2 CharacterPos{0, -20};
    static constexpr float CharacterScale = 0.95f;
    static constexpr engine::Vector2 FamePos{0, -330};
    static constexpr engine::Vector2 ConfirmPos{0, -470};
    static constexpr engine::Vector2 ConfirmSize{480, 150};
    static constexpr engine::Vector2 ClosePos{400, 540};
    static constexpr engine::Vector2 CloseSize{120, 120};
};

}  // namespace

void UpgradeWindow::OnInit() {
    // Needs the pointers that Build assigns; a button that is still null gets no listener.
    if (CloseBtn) CloseBtn->onClick.AddListener([this] { Close(); });
    if (ConfirmBtn) ConfirmBtn->onClick.AddListener([this] { Confirm(); });
}

void UpgradeWindow::OnShow(UIEventData*) {
    // The event data is not used: both ways of showing the window read the level count afresh.
    OnShow();
}

void UpgradeWindow::OnShow() {
    const UpgradeManager* ladder = UpgradeManager::Instance();
    if (!ladder) return;
    // Below the first rung this is -1, which the picture and title lookups clamp to rung 0. The
    // window then shows the first rung rather than an empty figure.
    const int rung = ladder->GetCurLevelId(Main::instance ? Main::instance->levelId : 0);
    auto show = [&](engine::Image* image, const char* part) {
        if (!image) return;
        if (auto sprite = ladder->GetUpgradeSprite(part, rung)) {
            image->SetSprite(sprite);
            // Sizes differ between pictures, so the size is taken again after each change of
            // sprite.
            image->SetNativeSize();
        }
    };
    show(Character_head, UpgradeManager::kHead);
    show(Character_body, UpgradeManager::kBody);
    if (FameText) FameText->text = ladder->GetFame(rung);
}

void UpgradeWindow::Confirm() {
    SceneManager::Instance()->CloseFillGameScene();
    UIManager::Instance()->HideWindow(WindowType::GameEndWindow);
    // Runs last, so the main scene is looked up only after the game scene has been told to close.
    Close();
}

void UpgradeWindow::Close() {
    // The main scene can be absent; the window is still hidden then.
    if (MainScene* home = SceneManager::Instance()->mainScene.Get()) home->OpenUpgrade();
    UIManager::Instance()->HideWindow(WindowType::UpgradeWindow);
}

engine::GameObject* UpgradeWindow::Build(engine::World&, engine::GameObject* parent) {
    auto frame = widgets::MakeWindowFrame(parent, "UpgradeWindow", Layout::Panel, "官职晋升");
    auto* window = frame.root->AddComponent<UpgradeWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;
    engine::Text* line = widgets::Label(frame.content, "Line", "恭喜！您的官职可以晋升了",
                                        Layout::LinePos, {820, 80}, 52, widgets::Palette::Red);
    line->fontStyle = engine::FontStyle::Bold;
    ScaledText::Attach(line);
    widgets::Character figure = widgets::MakeCharacter(
        frame.content, "Character", Layout::CharacterPos, Layout::CharacterScale);
    window->Character_head = figure.head;
    window->Character_body = figure.body;
    window->FameText = widgets::TitlePlate(frame.content, "Fame", Layout::FamePos);
    window->ConfirmBtn = widgets::Button(frame.content, "Confirm", "Art/Button_Red",
                                         Layout::ConfirmPos, Layout::ConfirmSize, "去晋升", 60);
    window->CloseBtn = widgets::Button(frame.content, "Close", "Art/Icon_Close", Layout::ClosePos,
                                       Layout::CloseSize);
    return frame.root;
}
