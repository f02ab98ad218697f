#pragma once
// The floating bubble: shows the coin or the life picture and, when tapped, opens the
// reward window for its kind and goes away.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "ui/UIEventData.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

class ADBubble : public engine::Component {
public:
    engine::Image* img = nullptr;
    engine::Button* clock = nullptr;
    // Indexed by AdBubbleType: the coin bubble, the life bubble.
    std::vector<std::shared_ptr<engine::Sprite>> bubbles;
    AdBubbleType type = AdBubbleType::gold;
    std::unique_ptr<AdBubbleWindowData> data;

    void Awake() override;
    // Dresses the bubble for `type`.
    void Init(AdBubbleType type);
    void OnClick();
};
