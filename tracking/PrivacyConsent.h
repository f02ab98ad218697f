#pragma once
// Whether the player has accepted the privacy terms in this run. It is never stored:
// every run starts without consent, and the consent panel grants it. Until then the
// report channel holds back what it would post (every report carries device ids).
// Main thread.
#include <cstddef>
#include <functional>

namespace MorvikGames::Tracking {

class PrivacyConsent {
public:
    static bool Given();
    // Records the consent and runs the actions that waited for it, oldest first. A
    // second call does nothing.
    static void Give();
    // At most this many actions wait; a player who never consents costs bounded memory.
    static constexpr std::size_t MaxWaiting = 256;

    // Runs `action` now when consent is given, else when it is. False (and `action`
    // dropped) when MaxWaiting actions already wait.
    static bool WhenGiven(std::function<void()> action);

    // Back to "not given" with nothing waiting (tests).
    static void Reset();
};

}  // namespace MorvikGames::Tracking
