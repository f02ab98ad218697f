#pragma once
// The ad bubble of the level screen: counts the levels started right after a completed
// one, brings the bubble out every few of them (the configured level interval) at one
// of its anchor points, and drifts it around the area the anchors bound, turning at
// the edges. One per level screen, made by the scene assembly; Instance() finds it and
// never makes one. Main thread.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
class ADBubble;

class ADBubbleManager : public engine::Component {
public:
    static ADBubbleManager* Instance() { return instance_; }

    // Entries 0-3 bound the drift area (x of 0 = left, y of 1 = bottom, x of 2 = right,
    // y of 3 = top); any entry can be the start point. Siblings of the bubble.
    std::vector<engine::GameObject*> poss;
    ADBubble* adBubble = nullptr;
    bool startMove = false;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int times = 0;
    float speed = 100;
    engine::Vector3 dir{};
    engine::Vector3 nexPos{};
    engine::Vector3 displacement{};

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Reads the drift area from the anchors and picks a first direction.
    void Init();
    // Counts a new level; brings the bubble out when the interval is reached.
    void ShowBubble();
    // Takes the bubble away and starts counting again.
    void HideBubble();
    // A new random drift direction (not normalised).
    void ChangeDir();
    // One drift step of `seconds`.
    void Move(float seconds);

private:
    static inline ADBubbleManager* instance_ = nullptr;
    bool usable_ = false;
    bool reported_ = false;
};
