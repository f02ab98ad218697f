/*
 * Loads the title rows into a list whose index is the rung number, and answers rung, title and
 * picture lookups from it. Awake publishes the instance and indexes the sprites; Init must follow,
 * because until then the ladder is empty and GetCurLevelId returns -1. The lookups rely on the
 * rows being in ascending levelId order.
 */
#include "ui/windows/UpgradeManager.h"

#include <algorithm>

#include "config/GameplayConstants.h"
#include "engine/core/Log.h"
#include "game/Main.h"
#include "puzzle/TemplateManager.h"
#include "ui/windows/Upgrade.h"

void UpgradeManager::Awake() {
    instance_ = this;
    IndexSprites();
}

void UpgradeManager::OnDestroy() {
    // A newer manager may already have taken the slot in its Awake; destroying the old one must
    // not clear it.
    if (instance_ == this) instance_ = nullptr;
}

void UpgradeManager::IndexSprites() {
    UpgradeSprites[kHead] = character_head;
    UpgradeSprites[kBody] = character_body;
    UpgradeSprites[kFame] = fame;
}

void UpgradeManager::Init() {
    // Lets Init run again without doubling the ladder.
    FameObjects.clear();
    if (auto* tables = MorvikGames::Config::TemplateManager::Instance()) {
        const int count = tables->GetDataCount<FameObject>();
        for (int id = 1; id <= count; ++id) {
            const FameObject* row = tables->GetData<FameObject>(id);
            if (!row) {
                engine::Log::Error("Fame table has no row " + std::to_string(id) +
                                   "; the ladder stops at rung " + std::to_string(id - 1));
                // Rung index is row id minus 1, so skipping a gap would shift every later title
                // against its picture. With row 3 missing, rungs 0 and 1 remain.
                break;
            }
            FameObjects.push_back(*row);
        }
    }
    for (Upgrade* upgrade : upgrades)
        if (upgrade) upgrade->Init();
    GameplayConstants::FamesNum = static_cast<int>(FameObjects.size());
    // Comes last: the elements subscribe in their own Init and compare against the ladder loaded
    // above.
    if (Main::instance) Main::instance->CheckUpgrade();
}

int UpgradeManager::GetCurLevelId(int levelId) const {
    if (FameObjects.empty()) return -1;
    // Below the first rung there is no title yet (not the top one).
    if (levelId < FameObjects.front().levelId) return -1;
    const int last = static_cast<int>(FameObjects.size()) - 1;
    // With rungs at 5, 10 and 20 levels, a count of 12 gives 1; 20 or more matches no interval and
    // falls through to 2.
    for (int i = 0; i < last; ++i)
        if (FameObjects[i].levelId <= levelId && levelId < FameObjects[i + 1].levelId) return i;
    return last;
}

int UpgradeManager::GetDiffer(int reallevelId) const {
    if (reallevelId == 1) return 1;
    for (const FameObject& rung : FameObjects) {
        // The current level counts as not yet completed, hence the +1: on level 7 with the next
        // rung at 10, levels 7 to 10 remain, which is 4.
        if (rung.levelId > reallevelId) return rung.levelId - reallevelId + 1;
        if (rung.levelId == reallevelId) return 1;
    }
    return -1;
}

const UpgradeManager::SpriteList& UpgradeManager::GetUpgradeSprites(const std::string& type) const {
    // Static, so the reference returned for an unknown part stays valid after the call.
    static const SpriteList none;
    auto it = UpgradeSprites.find(type);
    return it == UpgradeSprites.end() ? none : it->second;
}

std::shared_ptr<engine::Sprite> UpgradeManager::GetUpgradeSprite(const std::string& type,
                                                                 int id) const {
    const SpriteList& list = GetUpgradeSprites(type);
    if (list.empty()) return nullptr;
    // A ladder longer than the art, or a damaged stored rung, shows the nearest picture.
    return list[static_cast<size_t>(std::clamp(id, 0, static_cast<int>(list.size()) - 1))];
}

std::string UpgradeManager::GetFame(int id) const {
    if (FameObjects.empty()) return {};
    return FameObjects[static_cast<size_t>(
                           std::clamp(id, 0, static_cast<int>(FameObjects.size()) - 1))]
        .fame;
}
