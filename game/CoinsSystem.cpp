/*
 * Keeps the coin balance in the settings store alone, with no cached copy: coins() reads it, and
 * buying and spending both end in Store, which writes and then notifies.
 */
#include "game/CoinsSystem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

int CoinsSystem::coins() const {
    return engine::Settings::GetInt(CoinsKey, 0);
}

void CoinsSystem::BuyCoins(int amount) {
    if (amount < 0) {
        engine::Log::Warning("BuyCoins ignored a negative amount: " + std::to_string(amount));
        return;
    }
    // Saturate instead of wrapping: a huge reward must not turn the balance negative.
    const long long total = static_cast<long long>(coins()) + amount;
    Store(static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max())));
}

void CoinsSystem::SpendCoins(int amount) {
    // A negative amount counts as 0. Overspending is not refused: 30 coins minus 50 leaves 0, so
    // callers must check the balance first.
    const long long left = static_cast<long long>(coins()) - std::max(amount, 0);
    Store(static_cast<int>(std::max<long long>(left, 0)));
}

int CoinsSystem::Subscribe(std::function<void(int)> callback) {
    return onCoinsUpdated.AddListener(std::move(callback));
}

void CoinsSystem::Unsubscribe(int id) {
    onCoinsUpdated.RemoveListener(id);
}

void CoinsSystem::Store(int value) {
    // Written before the callbacks run, so a subscriber calling coins() sees the new total.
    engine::Settings::SetInt(CoinsKey, value);
    onCoinsUpdated.Invoke(value);
}
