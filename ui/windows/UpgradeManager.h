#pragma once
// The title ladder: which rung a count of completed levels has reached, how many
// levels are left to the next rung, and the pictures of each rung (the character's
// head and body, the title badge). One per main scene, made by the scene assembly with
// the sprite lists; Instance() finds it and never makes one. Main thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "puzzle/FameObject.h"

namespace engine {
class Sprite;
}
class Upgrade;

class UpgradeManager : public engine::Component {
public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;
    static constexpr const char* kHead = "character_head";
    static constexpr const char* kBody = "character_body";
    static constexpr const char* kFame = "fame";

    static UpgradeManager* Instance() { return instance_; }

    // The main screen's elements, set up with the screen.
    std::vector<Upgrade*> upgrades;
    std::map<std::string, SpriteList> UpgradeSprites;
    std::vector<FameObject> FameObjects;
    // One sprite per rung, in rung order, supplied with the screen.
    SpriteList character_head;
    SpriteList character_body;
    SpriteList fame;

    void Awake() override;
    void OnDestroy() override;

    // Reads the ladder, sets up the elements, then asks the game controller whether a
    // promotion from an earlier run is due.
    void Init();
    // The rung reached with `levelId` levels completed; -1 when the ladder is empty or
    // the count is below the first rung.
    int GetCurLevelId(int levelId) const;
    // Levels still to complete before the next rung, for the 1-based current level;
    // -1 when there is no next rung.
    int GetDiffer(int reallevelId) const;
    // The sprite list of a part (empty for an unknown part).
    const SpriteList& GetUpgradeSprites(const std::string& type) const;
    // The sprite of rung `id` of a part, the index clamped into the list; null when the
    // list is empty.
    std::shared_ptr<engine::Sprite> GetUpgradeSprite(const std::string& type, int id) const;
    // The title of rung `id` (clamped), "" with an empty ladder.
    std::string GetFame(int id) const;

    // Fills UpgradeSprites from the three lists (done at creation; call again after
    // changing the lists).
    void IndexSprites();

private:
    static inline UpgradeManager* instance_ = nullptr;
};
