/*
 * Plugs three log-only classes into the abstract service interfaces. Each holds a single flag that
 * its start call consults; the event and settings calls do not read it, so they are logged whether
 * or not a start came first.
 */
#pragma once
// Desktop implementations of the outside analytics services: each call is written to
// the log and nothing is sent anywhere.
#include <map>
#include <optional>
#include <string>

#include "tracking/sdk/AppsFlyerSdk.h"
#include "tracking/sdk/TalkingDataSdk.h"
#include "tracking/sdk/TrackingIOSdk.h"

namespace MorvikGames::Tracking {

class DesktopTalkingData : public TalkingDataSdk {
public:
    void SetLogEnabled(bool enabled) override;
    void StartSession(const std::string& appKey, const std::string& channelId) override;
    void SetExceptionReportEnabled(bool enabled) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, const std::string& label,
                    const std::map<std::string, std::string>& parameters) override;
    void EndSession() override;

private:
    // Set by StartSession and cleared by EndSession, which allows one session after another.
    bool sessionRunning_ = false;
};

class DesktopAppsFlyer : public AppsFlyerSdk {
public:
    void SetDevKey(const std::string& devKey) override;
    void SetAppId(const std::string& appId) override;
    void Start(const std::string& callbackObjectName) override;
    void TrackRichEvent(
        const std::string& eventName,
        const std::optional<std::map<std::string, std::string>>& parameters) override;

private:
    // Set by the first Start and kept for the object's lifetime; starting again takes a new
    // object.
    bool started_ = false;
};

class DesktopTrackingIO : public TrackingIOSdk {
public:
    void Start(const std::string& appKey, const std::string& channelId) override;

private:
    // One-way like the flag in DesktopAppsFlyer.
    bool started_ = false;
};

}  // namespace MorvikGames::Tracking
