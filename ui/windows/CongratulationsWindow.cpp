/*
 * Plays a staged celebration of the player's current title. OnShow picks the pictures and caption
 * for the rung reached, puts every animated part back to its starting state and starts the Play
 * routine. Play brings in the banner and then the celebration characters one by one, and hands
 * over to Pulse, whose completion callbacks reveal the figure, the confirm button and the particle
 * effects. Confirm runs the opener's action and hides the window. The reset in OnShow must come
 * before Play, because the tweens start from whatever scale and alpha they find.
 */
#include "ui/windows/CongratulationsWindow.h"

#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/Main.h"
#include "ui/UIManager.h"
#include "ui/windows/UpgradeManager.h"
#include "ui/windows/Widgets.h"

namespace {

// Scales x and y alike and leaves z at 1; a null object is ignored.
void SetScale(engine::GameObject* go, float s) {
    if (go) go->transform().localScale = {s, s, 1};
}

// The object is activated before its burst is played. An object without a burst is merely shown or
// hidden.
void ShowEffect(engine::GameObject* go, bool shown) {
    if (!go) return;
    go->SetActive(shown);
    if (shown)
        if (auto* burst = go->GetComponent<engine::ParticleBurst>()) burst->Play();
}

// One word per disc, read by index in Build, whose loop count must match this array's length.
const char* const kCelebration[] = {"恭", "喜", "升", "官"};
// The banner's words when the ladder has no title to show.
constexpr const char* kNoTitleCaption = "官职晋升";

// Layout on the 1080 x 1920 canvas (panel-centred).
struct Layout {
    // Leaves a margin of 60 on each side of the 1080-wide canvas.
    static constexpr engine::Vector2 Panel{960, 1300};
    static constexpr engine::Vector2 TitlePos{0, 540};
    static constexpr engine::Vector2 TitleSize{700, 170};
    static constexpr engine::Vector2 FamePos{-250, 4};
    // A starting size: OnShow changes the picture to its sprite's native size once the ladder
    // supplies one.
    static constexpr engine::Vector2 FameSize{120, 120};
    static constexpr engine::Vector2 CaptionPos{40, 6};
    static constexpr engine::Vector2 CharacterPos{0, 60};
    static constexpr engine::Vector2 CharacterSize{600, 700};
    static constexpr engine::Vector2 EmblemPos{0, -40};
    static constexpr float EmblemWidth = 760;
    static constexpr engine::Vector2 FigurePos{0, -20};
    static constexpr float FigureScale = 0.85f;
    // The celebration characters, clear below the banner.
    static constexpr float CelebrationX0 = -300, CelebrationStep = 200, CelebrationY = 350;
    // Centres 200 apart leave 30 between neighbours. The upper edge is at 350 + 85 = 435, which is
    // 20 below the banner's lower edge at 540 - 85 = 455.
    static constexpr float CelebrationSize = 170;
    static constexpr engine::Vector2 ConfirmPos{0, -500};
    static constexpr engine::Vector2 ConfirmSize{440, 150};
};

}  // namespace

void CongratulationsWindow::OnInit() {
    // Overrides any pause assigned before initialisation.
    wait = 0.3f;
    if (ConfirmBtn) ConfirmBtn->onClick.AddListener([this] { Confirm(); });
}

void CongratulationsWindow::OnShow() {
    // Opening without data goes through the same setup; Confirm then has no action to run.
    OnShow(nullptr);
}

void CongratulationsWindow::OnShow(UIEventData* data) {
    // Only the pointer is kept, so the data has to stay alive until Confirm has used it.
    congratulationsWindowData = UIEventData::As<CongratulationsWindowData>(data);
    // The look of the rung the completed levels have reached; a part the ladder has
    // no picture for is hidden (not drawn as a flat block), and the logo and a caption
    // stand in for the character and the title.
    const UpgradeManager* ladder = UpgradeManager::Instance();
    const int levelId = Main::instance ? Main::instance->levelId : 0;
    const int rung = ladder ? ladder->GetCurLevelId(levelId) : 0;
    // Returns whether the ladder had a picture for the part. Without one the image is switched
    // off, which also hides a sprite left from an earlier showing.
    auto setPart = [ladder, rung](engine::Image* image, const char* part, bool nativeSize) {
        if (!image) return false;
        auto sprite = ladder ? ladder->GetUpgradeSprite(part, rung) : nullptr;
        if (sprite) image->SetSprite(sprite);
        if (nativeSize && image->sprite) image->SetNativeSize();
        image->gameObject()->SetActive(sprite != nullptr);
        return sprite != nullptr;
    };
    bool drawn = setPart(Character_head, UpgradeManager::kHead, true);
    // The |= matters: a short-circuiting || would skip the body whenever the head was found,
    // leaving its old picture in place.
    drawn |= setPart(Character_body, UpgradeManager::kBody, true);
    // The result is ignored, so a title picture alone does not stop the logo from standing in for
    // the figure.
    setPart(Fame, UpgradeManager::kFame, true);
    const std::string title = ladder ? ladder->GetFame(rung) : std::string();
    if (fameCaption_) fameCaption_->text = title.empty() ? kNoTitleCaption : title;
    if (emblem_) emblem_->SetActive(!drawn);

    // The routine and the pulse of an earlier showing are stopped first; otherwise they would go
    // on changing the parts that are reset below.
    StopAllRoutines();
    Anim.Kill();
    ShowEffect(levelupring, false);
    ShowEffect(levelupstars, false);
    SetScale(CharacterContent, 0);
    if (ConfirmBtn) SetScale(ConfirmBtn->gameObject(), 0);
    for (engine::Image* image : Congratulations) {
        if (!image) continue;
        // Two kills are needed: the fade is registered under the image, while the scaling belongs
        // to its transform.
        engine::Tweens::Kill(image);
        engine::Tweens::DOKill(image->transform());
        image->gameObject()->SetActive(false);
        // Each disc starts at three times its size and half transparent, so it appears to drop
        // into place as Play shrinks it to 1 and fades it in.
        SetScale(image->gameObject(), 3);
        image->color = engine::Color(1, 1, 1, 0.5f);
    }
    SetScale(Title, 0);
    StartRoutine(Play());
}

engine::Routine CongratulationsWindow::Play() {
    // With a 0.3 s pause the banner starts at 0.3 s, the four discs at 0.6, 0.9, 1.2 and 1.5 s,
    // and the pulse at 1.8 s. Each 0.25 s step is therefore done before the next one begins.
    co_await engine::WaitForSeconds(wait);
    if (Title) engine::Tweens::DOScale(Title->transform(), 1.0f, kStepTime);
    co_await engine::WaitForSeconds(wait);
    for (engine::Image* image : Congratulations) {
        // A missing disc is skipped together with its pause, so it leaves no gap in the rhythm.
        if (!image) continue;
        image->gameObject()->SetActive(true);
        engine::Tweens::DOScale(image->transform(), 1.0f, kStepTime);
        engine::Ref<engine::Image> ref(image);
        // The fade reads and writes through a checked reference, so a destroyed image is not
        // touched. Setting the target is what lets OnShow find and kill this fade later.
        engine::Tweens::ToAlpha([ref] { return ref ? ref->color : engine::Color::White(); },
                                [ref](engine::Color c) {
                                    if (auto* i = ref.Get()) i->color = c;
                                },
                                1.0f, kStepTime)
            .SetTarget(image);
        co_await engine::WaitForSeconds(wait);
    }
    Pulse();
}

void CongratulationsWindow::Pulse() {
    if (!Title) return;
    // The two steps run in order, growing the banner to 1.2 and back to 1 in 0.5 s. The handle is
    // kept in Anim so that a new showing can kill it.
    Anim = engine::Tweens::NewSequence();
    Anim.Append(engine::Tweens::DOScale(Title->transform(), 1.2f, kStepTime));
    Anim.Append(engine::Tweens::DOScale(Title->transform(), 1.0f, kStepTime));
    engine::Ref<CongratulationsWindow> self(this);
    // The figure and the button have been at scale 0 since OnShow and grow only now. Their OutBack
    // ease overshoots full size slightly before settling.
    Anim.OnComplete([self] {
        CongratulationsWindow* w = self.Get();
        if (!w) return;
        ShowEffect(w->levelupring, true);
        if (w->CharacterContent)
            engine::Tweens::DOScale(w->CharacterContent->transform(), 1.0f, kStepTime)
                .SetEase(engine::Ease::OutBack);
        if (w->ConfirmBtn)
            engine::Tweens::DOScale(w->ConfirmBtn->transform(), 1.0f, kStepTime)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([self] {
                    // The stars wait for the button's own tween, so they burst around a button of
                    // full size. The window is checked again because this runs later still.
                    if (auto* win = self.Get()) ShowEffect(win->levelupstars, true);
                });
    });
}

void CongratulationsWindow::Confirm() {
    // The opener's action runs while the window is still up; hiding comes last.
    if (congratulationsWindowData && congratulationsWindowData->confirm)
        congratulationsWindowData->confirm();
    ShowEffect(levelupstars, false);
    ShowEffect(levelupring, false);
    UIManager::Instance()->HideWindow(WindowType::CongratulationsWindow);
}

engine::GameObject* CongratulationsWindow::Build(engine::World&, engine::GameObject* parent) {
    auto frame = widgets::MakeWindowFrame(parent, "CongratulationsWindow", Layout::Panel, "");
    // The banner of this window is the title itself.
    frame.title->gameObject()->parent()->SetActive(false);
    auto* window = frame.root->AddComponent<CongratulationsWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;

    engine::Image* title = widgets::Image(frame.content, "Title", "Art/Window_Title",
                                          Layout::TitlePos, Layout::TitleSize);
    window->Title = title->gameObject();
    window->Fame = widgets::Image(window->Title, "Fame", "", Layout::FamePos, Layout::FameSize);
    engine::Text* caption =
        widgets::Label(window->Title, "FameCaption", kNoTitleCaption, Layout::CaptionPos,
                       {420, 120}, 64, widgets::Palette::Cream);
    caption->fontStyle = engine::FontStyle::Bold;
    window->fameCaption_ = caption;

    window->CharacterContent =
        widgets::Node(frame.content, "Character", Layout::CharacterPos, Layout::CharacterSize);
    window->levelupring = widgets::Node(window->CharacterContent, "levelupring", {0, 0}, {10, 10});
    auto* ring = window->levelupring->AddComponent<engine::ParticleBurst>();
    ring->SetSprite("Art/Effect_Steam");
    // ShowEffect starts the burst itself, so activating the object must not start one as well.
    ring->playOnEnable = false;
    ring->count = 16;
    window->levelupring->SetActive(false);
    window->emblem_ =
        widgets::Logo(window->CharacterContent, "Emblem", Layout::EmblemPos, Layout::EmblemWidth)
            ->gameObject();
    widgets::Character figure = widgets::MakeCharacter(window->CharacterContent, "Figure",
                                                       Layout::FigurePos, Layout::FigureScale);
    window->Character_body = figure.body;
    window->Character_head = figure.head;

    // Places the discs at x = -300, -100, 100 and 300. The order of the pushes is the order in
    // which Play reveals them.
    for (int k = 0; k < 4; ++k) {
        engine::Image* back = widgets::Image(
            frame.content, std::string("Congratulations_") + std::to_string(k),
            "Art/Button_Round_Red",
            {Layout::CelebrationX0 + Layout::CelebrationStep * k, Layout::CelebrationY},
            {Layout::CelebrationSize, Layout::CelebrationSize});
        // The word is a child of its disc and so is shown, hidden and scaled with it; the fade
        // changes the disc image's own colour.
        widgets::Label(back->gameObject(), "Char", kCelebration[k], {0, 0},
                       {Layout::CelebrationSize, Layout::CelebrationSize}, 110,
                       widgets::Palette::Gold);
        window->Congratulations.push_back(back);
    }

    window->ConfirmBtn = widgets::Button(frame.content, "Confirm", "Art/Button_Red",
                                         Layout::ConfirmPos, Layout::ConfirmSize, "确定", 60);
    // Centred on the confirm button, but a sibling of it, so the button's scaling does not affect
    // the burst.
    window->levelupstars =
        widgets::Node(frame.content, "levelupstars", Layout::ConfirmPos, {10, 10});
    auto* stars = window->levelupstars->AddComponent<engine::ParticleBurst>();
    stars->SetSprite("Art/Coin");
    stars->playOnEnable = false;
    window->levelupstars->SetActive(false);
    return frame.root;
}
