/*
 * Keeps one flag and one queue for the whole process: WhenGiven runs an action or queues it, and
 * Give sets the flag once and drains the queue.
 */
#include "tracking/PrivacyConsent.h"

#include <utility>
#include <vector>

namespace MorvikGames::Tracking {
namespace {

struct State {
    bool given = false;
    std::vector<std::function<void()>> waiting;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool PrivacyConsent::Given() {
    return S().given;
}

void PrivacyConsent::Give() {
    State& s = S();
    if (s.given) return;
    s.given = true;
    // With the flag set and the queue moved to a local, an action that calls WhenGiven runs its
    // new action at once and leaves this loop undisturbed.
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& action : waiting) action();
}

bool PrivacyConsent::WhenGiven(std::function<void()> action) {
    // An empty function counts as handled, since calling it from Give would throw.
    if (!action) return true;
    if (S().given) {
        action();
        return true;
    }
    if (S().waiting.size() >= MaxWaiting) return false;
    S().waiting.push_back(std::move(action));
    return true;
}

void PrivacyConsent::Reset() {
    S().given = false;
    S().waiting.clear();
}

}  // namespace MorvikGames::Tracking
