#pragma once
// An avatar: one of a set of pictures, chosen by index (the ranking rows).
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class PlayerHead : public engine::Component {
public:
    engine::Image* Head = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> HeadSprites;

    // Shows picture `index`; an index outside the set keeps the current picture.
    void SetSprite(int index);
};
