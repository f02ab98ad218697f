#pragma once
// The red-envelope cash balance as the wheel sets it: the server's amount, or the
// stored balance when the amount is zero or below. Through the red-envelope
// controller when it runs (it also shows the balance); otherwise stored under the
// stored "PlayerId" (or "0" before any login) followed by "PlayerMoney". Main thread.
#include <string>

namespace GameNet {

std::string PlayerMoneyKey();
// Stores the balance and returns the value kept.
float SetPlayerMoney(double num);

}  // namespace GameNet
