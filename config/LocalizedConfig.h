#pragma once
// Per-language settings of the build configuration.
#include <string>

#include "engine/core/Json.h"

namespace MorvikGames::BuildTools::Config {

struct LocalizedConfig {
    std::string lang;       // language code, "cn" or "en"
    std::string configURL;  // remote game-configuration address template ("{0}", "{1}")
    std::string logo;
    std::string iosLangName;
    std::string applicationName;
    std::string talkingDataKey;  // key of the main analytics service
};

ENGINE_JSON_RECORD(LocalizedConfig, lang, configURL, logo, iosLangName, applicationName,
                   talkingDataKey)

}  // namespace MorvikGames::BuildTools::Config
