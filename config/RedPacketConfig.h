#pragma once
// Red-envelope settings of a configuration record (read by the red-envelope controller).
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace MorvikGames::Config {

struct RedPacketConfig {
    bool isOpenRedEnvelope = false;
    bool isOpenPhoneWheel = false;
    std::vector<std::string> redPacketServerUrl;  // base URLs of the server, one is picked
    bool debugOn = false;
    bool isForceOpenRed = true;
    bool isADSuccessCountTime = false;
    float getRedPacketSuccessInterval = 50;  // seconds
    float getRedPacketFailInterval = 30;     // seconds
    float getRedPacketWaitInterval = 20;     // seconds
    float firstRedPacketInterval = 15;       // seconds
    int redPacketCloseEventNum = 3;
    int redPacketOpenEventNum = 5;
    bool isAbroad = false;
    std::string fakerPacketName;
    bool showGetEffect = false;
};

ENGINE_JSON_RECORD(RedPacketConfig, isOpenRedEnvelope, isOpenPhoneWheel, redPacketServerUrl,
                   debugOn, isForceOpenRed, isADSuccessCountTime, getRedPacketSuccessInterval,
                   getRedPacketFailInterval, getRedPacketWaitInterval, firstRedPacketInterval,
                   redPacketCloseEventNum, redPacketOpenEventNum, isAbroad, fakerPacketName,
                   showGetEffect)

}  // namespace MorvikGames::Config
