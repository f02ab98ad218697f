#pragma once
// One picture of the player's character on the main screen (the head, the body or the
// title badge) at its own title rung. It remembers its rung in the settings store
// ("Grade_<name>") and promotes itself when the game controller runs the promote step,
// with a puff of steam. The image is placed so that rungs drawn with different pivots
// stay anchored on the same spot: keep it alone under a node placed in the layout.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class Upgrade : public engine::Component {
public:
    static std::string GradeKey(const std::string& name) { return "Grade_" + name; }

    engine::Image* image = nullptr;
    std::string name;  // "character_head", "character_body" or "fame"
    int gradeId = 0;
    // Optional: shows the title of the rung (the badge's caption).
    engine::Text* caption = nullptr;

    // Reads the stored rung, shows it and registers with the game controller.
    void Init();
    // True when the rung for `levelId` completed levels is above this element's.
    bool CheckUpgradeHandler(int levelId) const;
    // Moves to the rung for `levelId` completed levels (several at once if need be).
    void UpgradeHandler(int levelId);
    // The sprite's own pivot as a fraction of its size. Sprites pivot on their centre.
    static engine::Vector2 GetSpritePivot(const engine::Sprite& sprite);

    void ShowSprite();
};
