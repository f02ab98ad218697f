#pragma once
// A configuration record with red-envelope settings.
#include "config/DefaultGameConfig.h"
#include "config/RedPacketConfig.h"

namespace MorvikGames::Config {

class RedPacketGameConfig : public DefaultGameConfig {
public:
    RedPacketConfig redPacketConfig;
};

ENGINE_JSON_RECORD(RedPacketGameConfig, MORVIK_DEFAULT_GAME_CONFIG_FIELDS, redPacketConfig)

}  // namespace MorvikGames::Config
