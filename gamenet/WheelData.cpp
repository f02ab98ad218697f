/*
 * Awake looks up the picture and the text, and SetData fills whichever was found, so Awake must
 * run before SetData.
 */
#include "gamenet/WheelData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void WheelData::Awake() {
    rewardIcon = GetComponent<engine::Image>();
    if (engine::GameObject* text = gameObject()->Find("Text"))
        rewardDesc = text->GetComponent<engine::Text>();
}

void WheelData::SetData(std::shared_ptr<engine::Sprite> icon, const std::string& desc) {
    if (rewardIcon) rewardIcon->SetSprite(std::move(icon));
    if (rewardDesc) rewardDesc->text = desc;
}
