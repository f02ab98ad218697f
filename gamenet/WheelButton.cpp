/*
 * Polls the shared wheel count in Update to switch the red dot on, and opens the wheel through the
 * UI manager.
 */
#include "gamenet/WheelButton.h"

#include "engine/core/GameObject.h"
#include "game/Main.h"
#include "ui/UIManager.h"

void WheelButton::Update() {
    if (redTips && Main::instance && Main::instance->wheelCount >= 1 && !redTips->activeSelf())
        redTips->SetActive(true);
}

void WheelButton::OpenWheelPopup() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowWindow(WindowType::WheelWindow);
}
