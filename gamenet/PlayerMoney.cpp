#include "gamenet/PlayerMoney.h"

#include "engine/platform/Settings.h"

namespace GameNet {

std::string PlayerMoneyKey() {
    return engine::Settings::GetString("PlayerId", "0") + "PlayerMoney";
}

float SetPlayerMoney(double num) {
    const std::string key = PlayerMoneyKey();
    const float value = num > 0 ? static_cast<float>(num) : engine::Settings::GetFloat(key, 0);
    engine::Settings::SetFloat(key, value);
    return value;
}

}  // namespace GameNet
