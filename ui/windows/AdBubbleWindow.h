#pragma once
// The ad bubble's reward: a random number of coins (5 to 10) or lives (1 to 3), shown
// over a native ad. Closing takes the amount; a watched reward video takes twice as
// much. One reward per opening, whatever the ad network reports afterwards.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "ui/WindowBase.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

class AdBubbleWindow : public WindowBase {
public:
    static constexpr const char* kLivesFullTip = "体力已满";
    static constexpr const char* kNativePosition = "AdBubble";

    engine::Button* CloseBtn = nullptr;
    engine::Button* AdBtn = nullptr;
    engine::Text* rewardTitle = nullptr;
    engine::Image* rewardImage = nullptr;
    engine::GameObject* native = nullptr;
    // Indexed by AdBubbleType.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    AdBubbleWindowData* adBubbleWindowData = nullptr;
    int reward = 0;
    AdBubbleType type = AdBubbleType::gold;

    void OnInit() override;
    void OnShow() override;
    void OnShow(UIEventData* data) override;
    // Takes the rolled amount and closes.
    void Take();
    // Asks for a reward video; its reward is twice the amount.
    void Watch();
    // The reward video of opening `opening` was watched: pays twice the amount and
    // closes, unless that opening has paid already or the window was opened again.
    void OnVideoReward(int opening);
    // Counts the openings (a video's reward names the one it was asked in).
    int opening() const { return opening_; }

    // "AdBubble_gold" / "AdBubble_lives".
    static std::string VideoPosition(AdBubbleType type);
    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);

private:
    // Grants once per opening; false when this opening already paid.
    bool Grant(int amount);
    void Close();
    int opening_ = 0;
    bool granted_ = false;
};
