#include "gamenet/PlayerMoney.h"

#include "engine/platform/Settings.h"
#include "redpacket/RedEnvelopeManager.h"

namespace GameNet {

std::string PlayerMoneyKey() {
    return engine::Settings::GetString("PlayerId", "0") + "PlayerMoney";
}

float SetPlayerMoney(double num) {
    // The red-envelope controller owns the balance and its display when it runs.
    if (RedEnvelopeManager* red = RedEnvelopeManager::Instance()) {
        red->SetPlayerMoney(static_cast<float>(num), false);
        return red->GetPlayerMoney();
    }
    const std::string key = PlayerMoneyKey();
    const float value = num > 0 ? static_cast<float>(num) : engine::Settings::GetFloat(key, 0);
    engine::Settings::SetFloat(key, value);
    return value;
}

}  // namespace GameNet
