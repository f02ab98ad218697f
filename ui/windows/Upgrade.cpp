/*
 * Keeps one picture's rung in step with the title ladder. Init loads the stored rung, draws it and
 * gives the controller two callbacks: one reports whether a promotion is due, the other carries it
 * out, saves the new rung and redraws. Both take the target rung from UpgradeManager and leave the
 * element as it is when there is no ladder.
 */
#include "ui/windows/Upgrade.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "fx/EffectManager.h"
#include "game/Main.h"
#include "ui/windows/UpgradeManager.h"

void Upgrade::Init() {
    gradeId = engine::Settings::GetInt(GradeKey(name), 0);
    ShowSprite();
    if (Main* main = Main::instance) {
        main->SubscribeCheckUpgrade(this,
                                    [this](int levelId) { return CheckUpgradeHandler(levelId); });
        main->SubscribeUpgrade(this, [this](int levelId) { UpgradeHandler(levelId); });
    }
}

bool Upgrade::CheckUpgradeHandler(int levelId) const {
    const UpgradeManager* ladder = UpgradeManager::Instance();
    const int r = ladder ? ladder->GetCurLevelId(levelId) : -1;
    return r != -1 && gradeId < r;
}

void Upgrade::UpgradeHandler(int levelId) {
    const UpgradeManager* ladder = UpgradeManager::Instance();
    if (!ladder) return;
    const int r = ladder->GetCurLevelId(levelId);
    if (r == -1 || gradeId >= r) return;
    const int count = static_cast<int>(ladder->GetUpgradeSprites(name).size());
    // With three pictures the last index is 2, so an element at 2 stays there. A name with no
    // pictures gives -1 here and stops as well, before any steam is made.
    if (gradeId >= count - 1) return;
    if (EffectManager* effects = EffectManager::Instance())
        if (engine::GameObject* steam = effects->GetEffect(EffectManager::kEffectSteam)) {
            steam->SetParent(gameObject());
            steam->transform().localPosition = {0, 0, 0};
        }
    // Jumps straight to the target: from rung 0 with r at 2, rung 1 is never shown or stored.
    gradeId = r;
    engine::Settings::SetInt(GradeKey(name), gradeId);
    ShowSprite();
}

engine::Vector2 Upgrade::GetSpritePivot(const engine::Sprite& sprite) {
    // The bounds of a sprite that pivots on its centre are centred on the origin.
    const engine::Vector2 extents = sprite.nativeSize() * 0.5f;
    const engine::Vector2 centre{0, 0};
    if (extents.x <= 0 || extents.y <= 0) return {0.5f, 0.5f};
    return {0.5f - centre.x / extents.x * 0.5f, 0.5f - centre.y / extents.y * 0.5f};
}

void Upgrade::ShowSprite() {
    const UpgradeManager* ladder = UpgradeManager::Instance();
    if (caption && ladder) caption->text = ladder->GetFame(gradeId);
    if (!image || !ladder) return;
    std::shared_ptr<engine::Sprite> sprite = ladder->GetUpgradeSprite(name, gradeId);
    if (!sprite) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
    const engine::Vector2 pivot = GetSpritePivot(*sprite);
    engine::RectTransform& t = image->transform();
    t.pivot = pivot;
    // Needs the size set by SetNativeSize above. A centred pivot gives no offset; a pivot on the
    // bottom edge of a 300-high picture would give y = -150, which keeps the picture's centre on
    // the node.
    t.localPosition = {(pivot.x - 0.5f) * t.sizeDelta.x, (pivot.y - 0.5f) * t.sizeDelta.y, 0};
}
