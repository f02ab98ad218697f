#pragma once
// The lucky wheel: eight fixed slices; each turn costs a rewarded video, after which
// the game server names the winning slice, the wheel spins onto it for three seconds
// (smootherstep ease-out) and the slice's reward is paid once, on landing or when the
// window is closed mid-spin.
//
// Only one wheel request is in flight at a time: the spin button ignores presses from
// the request until its reply or failure, and a reply that arrives while a spin runs is
// logged and ignored, so a turn is never paid twice or for the wrong slice.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "gamenet/GCData.h"
#include "ui/WindowBase.h"

namespace engine {
class Button;
class Sprite;
class Text;
}  // namespace engine
class WheelData;

class WheelWindow : public WindowBase {
public:
    static constexpr const char* kNoTurnsTip = "今日转盘次数已用尽";
    static constexpr const char* kCashTip = "恭喜你获得 0.5元现金红包";
    static constexpr const char* kVideoPosition = "Wheel";
    static constexpr const char* WheelCountKey = "Wheel_Count";
    static constexpr int kSlices = 8;
    static constexpr std::array<float, kSlices> rotateEulers = {0,    -45,  -90,  -135,
                                                                -180, -225, -270, -315};

    // Shows a rewarded video under `position` and runs the action once it was watched.
    using RewardVideo = std::function<void(const std::string& position, std::function<void()>)>;

    // Set by the template.
    engine::Button* closeBtn = nullptr;
    engine::Button* turnBtn = nullptr;
    engine::Text* countText = nullptr;
    engine::GameObject* Wheel = nullptr;  // rotates; holds the slices
    std::shared_ptr<engine::Sprite> redEnvolpeSprite, goldSprite, moneySprite, moneysSprite,
        bombSprite;
    RewardVideo showRewardVideo;  // the game's rewarded videos unless set

    std::vector<WheelData*> _wheelDatas;
    float rotateTimer = 0;
    float maxLerpRoateTime = 3.0f;
    bool isStart = false;
    float startAngle = 0;
    float finalAngle = 0;
    int lastResult = 0;
    float interval = 0.02f;
    float intervalTimer = 0.2f;
    GameNet::GCData_Turntable_Trigger_v2 gcTurnTable;
    int requestsInFlight = 0;

    void OnInit() override;
    void OnShow() override;
    void OnShow(UIEventData* data) override;
    void Update() override;
    void OnDestroy() override;

    void OnTurnWheelHandle();
    void OnClose();
    void RefreshWheelCount();
    // Throws engine::JsonError for a reply that names no slice, after the turn count
    // and the balance are taken.
    void StartWheel(const GameNet::GCData_Turntable_Trigger_v2& msg);
    void GetReward();

    // The slice a server area lands on: area - 1, with the 5 and 20 yuan slices and
    // anything past the last slice shown as the last slice.
    static int SliceOf(int areaID);
    // The angle the wheel's rotation follows `t` (0..1) into a spin.
    static float SpinAngle(float from, float to, float t);

    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);

private:
    void EndSpin();
    static int TurnsLeft();
    int unansweredListener_ = 0;
};
