/*
 * Loads the main scene in the background while the boot screen waits for consent and a press on
 * play. LoadScene and Transition run as separate routines that meet in async: the first fills it,
 * the second waits for it, follows its progress and finally lets the scene activate.
 */
#include "game/HomeScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/PrivacyPages.h"
#include "ui/TipsManager.h"

void HomeScene::Awake() {
    engine::Application::SetTargetFrameRate(60);
}

void HomeScene::Start() {
    if (playButton) playButton->onClick.AddListener([this] { PerformTransition(); });
    if (privacyLink) privacyLink->onClick.AddListener([this] { OpenPrivacyPolicy(); });
    if (progressGroup) progressGroup->SetActive(false);
    ShowProgress(0);
    StartRoutine(LoadScene());
}

engine::Routine HomeScene::LoadScene() {
    // The first frame shows the boot screen before the load takes its share of time.
    co_await engine::EndOfFrame{};
    async = engine::Scenes::LoadAsync(sceneName);
    async->allowSceneActivation = false;
}

void HomeScene::PerformTransition() {
    // A missing toggle counts as no consent. The test comes before transitioning_ is set, so a
    // refused press can be tried again.
    if (!privacyToggle || !privacyToggle->isOn()) {
        if (auto* tips = TipsManager::Instance()) tips->ShowTips(kNoConsentTip);
        return;
    }
    if (transitioning_) return;
    transitioning_ = true;
    if (playButton) playButton->gameObject()->SetActive(false);
    if (progressGroup) progressGroup->SetActive(true);
    StartRoutine(Transition());
}

engine::Routine HomeScene::Transition() {
    // The press can come before the load has even been started (first frame).
    while (!async) co_await engine::NextFrame{};
    while (!async->isDone && async->progress < 0.9f) {
        ShowProgress(async->progress);
        co_await engine::NextFrame{};
    }
    // Adding deltaTime fills the bar at one full width per second, so a load that finished before
    // the press still shows about a second of progress from 0. ShowProgress clamps to exactly 1,
    // which ends the loop.
    while (progress < 1.0f) {
        ShowProgress(progress + engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
    async->allowSceneActivation = true;
}

void HomeScene::ShowProgress(float value) {
    progress = std::min(std::max(value, 0.0f), 1.0f);
    if (progressFill) progressFill->transform().localScale.x = progress;
    // Rounded down: 0.457 reads 45%.
    if (progressText)
        progressText->text = std::to_string(static_cast<int>(std::floor(progress * 100))) + "%";
}

void HomeScene::OpenPrivacyPolicy() {
    engine::Application::OpenURL(PrivacyPages::BootPageUrl());
}
