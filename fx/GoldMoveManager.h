#pragma once
// The coin flight of a solved idiom: four coin images, launched 0.1 s apart from a
// board cell, spin and fly along a curve to the coin counter (redPos) in
// TimeAwardSpecialCandiesAsync seconds each. Each landing pulses the counter, adds
// one to the level's coin count (GameplayConstants::levelGoldNum, shown in goldNum),
// runs the flight's landing callback, plays "ReceiveGold", and the fourth
// landing of a flight bursts "GoldExplode" at the manager's position. Flights may
// overlap; they share the coin images and the one counter pulse. Coin images are
// made on demand as children of the manager and reused, never destroyed. Scaled
// time on the world's routines and the current engine::Tweens manager.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GoldMoveManager : public engine::Component {
public:
    static constexpr int kCoinsPerFlight = 4;
    static constexpr int kPathSegments = 10;
    // The curve bends through a control point up and to the left of the launch point.
    static constexpr engine::Vector3 kControlOffset{-384, 384, 0};
    static constexpr float kSpinDegrees = 180;  // the coin turns over about its upright axis
    static constexpr float kSpinTime = 0.25f;
    static constexpr int kSpinLoops = 4;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseTime = 0.025f;
    static constexpr const char* kDefaultCoinSprite = "Art/Coin";
    static constexpr engine::Vector2 kDefaultCoinSize{100, 80};

    // The scene's manager (set at creation), or null when the scene has none (never
    // creates one).
    static GoldMoveManager* Instance();

    engine::Ref<engine::Image> gold;                // coin template (may be unset: Art/Coin)
    engine::Ref<engine::Text> goldNum;              // the level's coin count
    engine::Ref<engine::GameObject> redPos;         // flight target, the counter icon
    std::vector<engine::Ref<engine::Image>> golds;  // reusable coin copies
    float wait = 0.1f;                              // seconds between coins
    engine::TweenHandle scale;                      // the running pulse of redPos

    void Awake() override;
    void OnDestroy() override;

    // Starts a coin flight from the cell object `pos` (its world position); `landed`
    // runs as each coin lands. Logged and skipped when the manager is inactive
    // (routines cannot run).
    void GoldMove(engine::GameObject* pos, std::function<void()> landed = {});
    // The flight itself; may also be run directly as a routine of this component.
    engine::Routine GoldMoveRoutine(engine::Ref<engine::GameObject> pos,
                                    std::function<void()> landed = {});
    // The level's coin count to 0 and the counter text to "". Coins still flying
    // belong to the level before: they are dropped and never land.
    void RestData();
    // A coin image to fly: the first inactive one (activated), else a new copy.
    engine::Image* GetFillGrid();

private:
    struct Flight {
        int arrivals = 0;
        std::function<void()> landed;
    };
    void Launch(engine::Vector3 from, const std::shared_ptr<Flight>& flight);
    void Arrive(engine::Image* coin, Flight& flight);
    engine::Image* CopyCoin();

    static inline engine::Ref<GoldMoveManager> instance;
};
