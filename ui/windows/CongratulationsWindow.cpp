#include "ui/windows/CongratulationsWindow.h"

#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "game/Main.h"
#include "game/seams/LaterParts.h"
#include "ui/UIManager.h"
#include "ui/windows/Widgets.h"

namespace {

void SetScale(engine::GameObject* go, float s) {
    if (go) go->transform().localScale = {s, s, 1};
}

void ShowEffect(engine::GameObject* go, bool shown) {
    if (!go) return;
    go->SetActive(shown);
    if (shown)
        if (auto* burst = go->GetComponent<engine::ParticleBurst>()) burst->Play();
}

const char* const kCelebration[] = {"恭", "喜", "升", "官"};

}  // namespace

void CongratulationsWindow::OnInit() {
    wait = 0.3f;
    if (ConfirmBtn) ConfirmBtn->onClick.AddListener([this] { Confirm(); });
}

void CongratulationsWindow::OnShow() {
    OnShow(nullptr);
}

void CongratulationsWindow::OnShow(UIEventData* data) {
    congratulationsWindowData = UIEventData::As<CongratulationsWindowData>(data);
    // Title rungs come from the promotions ladder; without it the player is on rung 0.
    const int levelId = Main::instance ? Main::instance->levelId : 0;
    const int rung = game_seams::UpgradeManager::GetCurLevelId(levelId);
    auto setPart = [rung](engine::Image* image, const char* part, bool nativeSize) {
        if (!image) return;
        image->SetSprite(game_seams::UpgradeManager::GetUpgradeSprite(part, rung));
        if (nativeSize && image->sprite) image->SetNativeSize();
    };
    setPart(Character_head, "character_head", true);
    setPart(Character_body, "character_body", true);
    setPart(Fame, "fame", false);

    StopAllRoutines();
    Anim.Kill();
    ShowEffect(levelupring, false);
    ShowEffect(levelupstars, false);
    SetScale(CharacterContent, 0);
    if (ConfirmBtn) SetScale(ConfirmBtn->gameObject(), 0);
    for (engine::Image* image : Congratulations) {
        if (!image) continue;
        engine::Tweens::Kill(image);
        engine::Tweens::DOKill(image->transform());
        image->gameObject()->SetActive(false);
        SetScale(image->gameObject(), 3);
        image->color = engine::Color(1, 1, 1, 0.5f);
    }
    SetScale(Title, 0);
    StartRoutine(Play());
}

engine::Routine CongratulationsWindow::Play() {
    co_await engine::WaitForSeconds(wait);
    if (Title) engine::Tweens::DOScale(Title->transform(), 1.0f, kStepTime);
    co_await engine::WaitForSeconds(wait);
    for (engine::Image* image : Congratulations) {
        if (!image) continue;
        image->gameObject()->SetActive(true);
        engine::Tweens::DOScale(image->transform(), 1.0f, kStepTime);
        engine::Ref<engine::Image> ref(image);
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
    Anim = engine::Tweens::NewSequence();
    Anim.Append(engine::Tweens::DOScale(Title->transform(), 1.2f, kStepTime));
    Anim.Append(engine::Tweens::DOScale(Title->transform(), 1.0f, kStepTime));
    engine::Ref<CongratulationsWindow> self(this);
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
                    if (auto* win = self.Get()) ShowEffect(win->levelupstars, true);
                });
    });
}

void CongratulationsWindow::Confirm() {
    if (congratulationsWindowData && congratulationsWindowData->confirm)
        congratulationsWindowData->confirm();
    ShowEffect(levelupstars, false);
    ShowEffect(levelupring, false);
    UIManager::Instance()->HideWindow(WindowType::CongratulationsWindow);
}

engine::GameObject* CongratulationsWindow::Build(engine::World&, engine::GameObject* parent) {
    auto frame = widgets::MakeWindowFrame(parent, "CongratulationsWindow", {960, 1300}, "");
    // The banner of this window is the title itself.
    frame.title->gameObject()->parent()->SetActive(false);
    auto* window = frame.root->AddComponent<CongratulationsWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;

    engine::Image* title =
        widgets::Image(frame.content, "Title", "Art/Window_Title", {0, 540}, {700, 170});
    window->Title = title->gameObject();
    window->Fame = widgets::Image(window->Title, "Fame", "", {0, 0}, {420, 120});

    window->CharacterContent = widgets::Node(frame.content, "Character", {0, 60}, {600, 700});
    window->levelupring = widgets::Node(window->CharacterContent, "levelupring", {0, 0}, {10, 10});
    auto* ring = window->levelupring->AddComponent<engine::ParticleBurst>();
    ring->SetSprite("Art/Effect_Steam");
    ring->playOnEnable = false;
    ring->count = 16;
    window->levelupring->SetActive(false);
    window->Character_body =
        widgets::Image(window->CharacterContent, "Character_body", "", {0, -140}, {420, 420});
    window->Character_head =
        widgets::Image(window->CharacterContent, "Character_head", "", {0, 170}, {260, 260});

    for (int k = 0; k < 4; ++k) {
        engine::Image* back =
            widgets::Image(frame.content, std::string("Congratulations_") + std::to_string(k),
                           "Art/Button_Round_Red", {-300.0f + 200.0f * k, 390}, {170, 170});
        widgets::Label(back->gameObject(), "Char", kCelebration[k], {0, 0}, {170, 170}, 110,
                       widgets::Palette::Gold);
        window->Congratulations.push_back(back);
    }

    window->ConfirmBtn = widgets::Button(frame.content, "Confirm", "Art/Button_Red", {0, -500},
                                         {440, 150}, "确定", 60);
    window->levelupstars = widgets::Node(frame.content, "levelupstars", {0, -500}, {10, 10});
    auto* stars = window->levelupstars->AddComponent<engine::ParticleBurst>();
    stars->SetSprite("Art/Coin");
    stars->playOnEnable = false;
    window->levelupstars->SetActive(false);
    return frame.root;
}
