#pragma once
// Stand-in for the red-envelope controller until it is built. It behaves as the
// controller does before Init: the offer tick does nothing and the level-end check
// answers false (the caller continues at once). The calls are counted.
// Remove once the real RedEnvelopeManager exists.
#include <functional>

namespace puzzle_seams {

class RedEnvelopeManager {
public:
    using Action = std::function<void()>;
    static RedEnvelopeManager* Instance() {
        static RedEnvelopeManager instance;
        return &instance;
    }
    void CheckRedPacket(Action /*openAction*/ = {}, Action /*closeAction*/ = {}) {
        ++checkRedPacketCalls;
    }
    bool CheckRedPacketNew(Action /*action*/) {
        ++checkRedPacketNewCalls;
        return false;
    }
    int checkRedPacketCalls = 0;
    int checkRedPacketNewCalls = 0;
};

}  // namespace puzzle_seams

using RedEnvelopeManager = puzzle_seams::RedEnvelopeManager;
