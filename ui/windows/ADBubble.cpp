/*
 * Init sets the bubble's kind and picture; a tap passes that kind to the reward window, then hides
 * the bubble through its manager.
 */
#include "ui/windows/ADBubble.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UIManager.h"
#include "ui/windows/ADBubbleManager.h"

void ADBubble::Awake() {
    if (clock) clock->onClick.AddListener([this] { OnClick(); });
}

void ADBubble::Init(AdBubbleType t) {
    type = t;
    // The bubble owns this object and reuses it, because the window is handed only a raw pointer.
    if (!data) data = std::make_unique<AdBubbleWindowData>();
    data->type = t;
    const auto index = static_cast<size_t>(t);
    if (img && index < bubbles.size() && bubbles[index]) img->SetSprite(bubbles[index]);
}

void ADBubble::OnClick() {
    if (!data) Init(type);
    if (UIManager* ui = UIManager::Instance())
        ui->ShowWindow(WindowType::AdBubbleWindow, data.get());
    if (ADBubbleManager* manager = ADBubbleManager::Instance()) manager->HideBubble();
}
