/*
 * Supplies small values to the trackers, chiefly an account id that falls through three sources.
 * The generated id is written to the settings, so the next call that gets no device id finds the
 * same one.
 */
#include "tracking/GameUtils.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Uuid.h"
#include "tracking/DeviceUtils.h"

namespace MorvikGames::Utils {

std::string GameUtils::GetAccount() {
    std::string account;
    try {
        account = DeviceUtils::getDeviceIdfa();
    } catch (const std::exception& e) {
        // The account must never be empty: an unreadable id falls back like an empty one.
        engine::Log::Error(std::string("GetAccount: the Android ID cannot be read: ") + e.what());
    }
    if (!account.empty()) return account;
    account = engine::Settings::GetString(AccountKey);
    if (!account.empty()) return account;
    account = engine::Uuid::NewGuid();
    account.erase(std::remove(account.begin(), account.end(), '-'), account.end());
    engine::Settings::SetString(AccountKey, account);
    return account;
}

std::string GameUtils::GetUserLabel() {
    return engine::Settings::GetString(UserLabelKey, "");
}

std::string GameUtils::Capitialize(const std::string& s) {
    if (s.empty()) return "";
    std::string out = s;
    // The cast to unsigned char is needed: std::toupper is undefined for negative values, which a
    // UTF-8 byte above 0x7F would be where char is signed.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace MorvikGames::Utils
