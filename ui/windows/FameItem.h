#pragma once
// One row of the titles list: the title, the level that unlocks it, the row's look for
// reached, next and locked titles (rows alternate between two sets), the marker, and
// the title's badge.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine
class FameObject;

class FameItem : public engine::Component {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;
    static constexpr float kHeight = 150;

    engine::Text* fame = nullptr;
    engine::Text* fameUnlockLevelId = nullptr;
    engine::Image* state = nullptr;
    engine::Image* sign = nullptr;
    engine::Image* badge = nullptr;
    // Three pictures each: reached, current, locked.
    Sprites signSprites;
    Sprites stateSprites;
    Sprites stateSprites2;

    // Shows title `t` for a player whose next title is `gradeId` (1-based) on a ladder
    // of `famesNum` titles.
    void Show(const FameObject& t, int gradeId, int famesNum,
              std::shared_ptr<engine::Sprite> badgeSprite);

    // A row object (kHeight high) carrying a FameItem.
    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);
};
