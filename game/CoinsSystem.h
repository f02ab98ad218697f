#pragma once
// The player's coins, kept in the settings store under "num_coins". Every change is
// stored at once and announced to the subscribers with the new total.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Callbacks.h"

class CoinsSystem : public engine::Component {
public:
    static constexpr const char* CoinsKey = "num_coins";

    // Called with the new coin total after every change, in subscription order.
    engine::Callbacks<int> onCoinsUpdated;

    int coins() const;
    // coins += amount (a negative amount is ignored: spending goes through SpendCoins).
    void BuyCoins(int amount);
    // coins = max(coins - amount, 0).
    void SpendCoins(int amount);

    // Returns an id for Unsubscribe.
    int Subscribe(std::function<void(int)> callback);
    void Unsubscribe(int id);

private:
    void Store(int value);
};
