#pragma once
// One slice of the lucky wheel: its picture (this object's image) and its text (the
// child named "Text"), both found at creation.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class WheelData : public engine::Component {
public:
    engine::Image* rewardIcon = nullptr;
    engine::Text* rewardDesc = nullptr;

    void Awake() override;
    void SetData(std::shared_ptr<engine::Sprite> icon, const std::string& desc);
};
