#pragma once
// The withdrawal marquee on the home screen: one line at a time saying that some user
// withdrew the cash limit ("用户" + name + "提现" + limit + "元成功"), names from the
// packed list "name". Each message slides up into place and fades in, stays 4 s, then
// the frame hides for a random 0.5 to 2.2 s before the next. Runs until the messages
// run out or StopShowTips.
//
// One scene component; the newest one created wins. Instance() never creates one.
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class PaoMaDengManager : public engine::Component {
public:
    static constexpr const char* kNamesResource = "name";
    static PaoMaDengManager* Instance() { return instance_.Get(); }

    // Scene references, set before the object becomes active.
    engine::Ref<engine::Text> tips;       // the line
    engine::Ref<engine::GameObject> obj;  // its frame, shown while a message is on

    bool isShowPaMaDeng = false;
    int cashLimit = 100;                 // yuan, written into every message
    std::vector<std::string> tipsStack;  // the back is shown first
    float showInterval = 4;              // seconds
    float downDis = 50;                  // canvas units
    float alphaStart = 0.2f;
    std::string nameAsset;  // the name list as loaded at creation

    void Awake() override;
    void OnDestroy() override;
    void StartShowTips();
    void StopShowTips();
    // The decorated, shuffled messages of a name list ("a,b,c"): every entry but the
    // last decorated, the last left as it is.
    std::vector<std::string> Messages(const std::string& names) const;

private:
    static inline engine::Ref<PaoMaDengManager> instance_;
    void ShowCurrTips();
    engine::Routine Cycle();

    engine::Vector3 tipsOldPos{};
    engine::Color tipsOldColor = engine::Color::White();
};
