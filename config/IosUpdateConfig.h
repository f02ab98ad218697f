#pragma once
// The reply of the update address read by the update check.
#include <string>

#include "engine/core/Json.h"

namespace MorvikGames::BuildTools::Config {

struct IosUpdateConfig {
    bool updateOn = false;
    std::string newVersion = "0.0";
    std::string updateTitle = "更新版本";
    std::string updateDesc = "发现新版本，是否更新?";
    bool forceUpdate = false;
    std::string updateURL;
};

ENGINE_JSON_RECORD(IosUpdateConfig, updateOn, newVersion, updateTitle, updateDesc, forceUpdate,
                   updateURL)

}  // namespace MorvikGames::BuildTools::Config
