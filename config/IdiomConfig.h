#pragma once
// The game's configuration record: one per user group in the configuration document.
// Every field maps to the JSON key of the same name; absent keys keep these defaults.
#include <vector>

#include "config/AdConfig.h"
#include "config/RedPacketGameConfig.h"
#include "engine/core/Json.h"

namespace MorvikGames::Config {

class IdiomConfig : public RedPacketGameConfig {
public:
    std::vector<AdConfig> adConfigs;  // ad chain in fall-back order
    int everyLevelADLimit = 5;
    int cpLevelInterval = 3;       // new levels before the ad bubble comes out
    float thresholdInterval = 98;  // cash balance (yuan) that switches the level-end ad rule
    float probabilityInterval = 0.5f;
    int cpLevelAdBubble = 3;
    int cpThresholdLevelIntervalMax = 3;  // levels between level-end ads below the threshold
    int cpThresholdLevelIntervalMin = 1;  // ... once the balance reaches it
    bool isOpenWheel = false;
    bool isOpenLog = false;
    int rewardADTipsCount = 5;
    int openCommentPromptPercent = 2;
    int successRedPacketInterval = 50;
    int failedRedPacketInterval = 30;
    int MaxCashLimit = 30;  // yuan
    int RedTipsInterval = 10;
    int MaxLives = 20;
    int CommentPrompt = 5;
    int LevelFill = 100;  // percent chance a placement checks for a red envelope
    int firstRedPacketInterval = 15;
    int OpenRedTimes = 5;
    bool OpenMLP = false;
    int triggerTrackingIONeedRewardAdNum = 2;
    bool isOpenRank = true;
};

ENGINE_JSON_RECORD(IdiomConfig, MORVIK_DEFAULT_GAME_CONFIG_FIELDS, redPacketConfig, adConfigs,
                   everyLevelADLimit, cpLevelInterval, thresholdInterval, probabilityInterval,
                   cpLevelAdBubble, cpThresholdLevelIntervalMax, cpThresholdLevelIntervalMin,
                   isOpenWheel, isOpenLog, rewardADTipsCount, openCommentPromptPercent,
                   successRedPacketInterval, failedRedPacketInterval, MaxCashLimit, RedTipsInterval,
                   MaxLives, CommentPrompt, LevelFill, firstRedPacketInterval, OpenRedTimes,
                   OpenMLP, triggerTrackingIONeedRewardAdNum, isOpenRank)

}  // namespace MorvikGames::Config
