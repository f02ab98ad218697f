#pragma once
// Every feature that pays for a reward video asks here. The feature's callback runs
// when the player closes the video; with no video ready the player gets a tip.
#include <functional>
#include <string>

#include "support/SingletonComponent.h"

class PuzzleADManager : public MorvikGames::Singleton::SingletonComponent<PuzzleADManager> {
public:
    static constexpr const char* kNotReadyTip = "视频还没准备好，请稍后再试";
    static constexpr const char* kNoNetworkTip = "连接失败，请检查您的网络";
    static constexpr const char* kRestartTip = "视频还没准备好，请尝试重启游戏";
    static constexpr const char* RewardAdTimesKey = "rewardAdTimes";

    // Shows the player a one-line tip; filled at scene assembly.
    static inline std::function<void(const std::string&)> showTips;

    int failedShowCount = 0;  // requests in a row that found no video ready

    void ShowRewardVideo(const std::string& position, std::function<void()> callback);

private:
    // Counts a closed video; every so many, the attribution service is started.
    static void triggerTracking(int count);
};
