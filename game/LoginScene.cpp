/*
 * Connects the consent panel's buttons: confirming with the box ticked hides the panel and gives
 * the privacy consent, otherwise a tip is shown and the panel stays.
 */
#include "game/LoginScene.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/PrivacyPages.h"
#include "tracking/PrivacyConsent.h"
#include "ui/TipsManager.h"

engine::GameObject* LoginScene::Panel() {
    return panel ? panel : gameObject();
}

void LoginScene::Start() {
    if (confirmButton) confirmButton->onClick.AddListener([this] { PerformTransition(); });
    if (privacyLink) privacyLink->onClick.AddListener([this] { OpenPrivacyPolicy(); });
}

void LoginScene::PerformTransition() {
    // A missing toggle counts as not ticked, so consent can never be given without a box to tick.
    if (privacyToggle && privacyToggle->isOn()) {
        Panel()->SetActive(false);
        MorvikGames::Tracking::PrivacyConsent::Give();
        return;
    }
    if (auto* tips = TipsManager::Instance()) tips->ShowTips(kNoConsentTip);
}

void LoginScene::OpenPrivacyPolicy() {
    engine::Application::OpenURL(PrivacyPages::ConsentPageUrl());
}
