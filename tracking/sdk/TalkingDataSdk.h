#pragma once
// The main outside analytics service, reached through a small interface of ours. A
// second session start while one runs is logged and ignored. Main thread.
#include <map>
#include <string>

namespace MorvikGames::Tracking {

class TalkingDataSdk {
public:
    virtual ~TalkingDataSdk() = default;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void StartSession(const std::string& appKey, const std::string& channelId) = 0;
    virtual void SetExceptionReportEnabled(bool enabled) = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    virtual void TrackEvent(const std::string& eventName, const std::string& label,
                            const std::map<std::string, std::string>& parameters) = 0;
    virtual void EndSession() = 0;
};

}  // namespace MorvikGames::Tracking
