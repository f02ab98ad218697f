#include "tracking/sdk/DesktopAnalytics.h"

#include "engine/core/Log.h"

namespace MorvikGames::Tracking {
namespace {

const char* OnOff(bool enabled) {
    return enabled ? "true" : "false";
}

std::string Pairs(const std::map<std::string, std::string>& parameters) {
    std::string out;
    for (const auto& [key, value] : parameters) {
        if (!out.empty()) out += ", ";
        out += key + "=" + value;
    }
    return out;
}

}  // namespace

void DesktopTalkingData::SetLogEnabled(bool enabled) {
    engine::Log::Info(std::string("TalkingData.SetLogEnabled(") + OnOff(enabled) + ")");
}

void DesktopTalkingData::StartSession(const std::string& appKey, const std::string& channelId) {
    if (sessionRunning_) {
        engine::Log::Info("TalkingData.StartSession: a session is running; not started again");
        return;
    }
    sessionRunning_ = true;
    engine::Log::Info("TalkingData.StartSession(" + appKey + ", " + channelId + ")");
}

void DesktopTalkingData::SetExceptionReportEnabled(bool enabled) {
    engine::Log::Info(std::string("TalkingData.SetExceptionReportEnabled(") + OnOff(enabled) +
                      ")");
}

void DesktopTalkingData::TrackEvent(const std::string& eventName) {
    engine::Log::Info("TalkingData.TrackEvent(" + eventName + ")");
}

void DesktopTalkingData::TrackEvent(const std::string& eventName, const std::string& label,
                                    const std::map<std::string, std::string>& parameters) {
    engine::Log::Info("TalkingData.TrackEvent(" + eventName + ", " + label + ", {" +
                      Pairs(parameters) + "})");
}

void DesktopTalkingData::EndSession() {
    sessionRunning_ = false;
    engine::Log::Info("TalkingData.EndSession()");
}

void DesktopAppsFlyer::SetDevKey(const std::string& devKey) {
    engine::Log::Info("AppsFlyer.SetDevKey(" + devKey + ")");
}

void DesktopAppsFlyer::SetAppId(const std::string& appId) {
    engine::Log::Info("AppsFlyer.SetAppId(" + appId + ")");
}

void DesktopAppsFlyer::Start(const std::string& callbackObjectName) {
    if (started_) {
        engine::Log::Info("AppsFlyer.Start: already started; not started again");
        return;
    }
    started_ = true;
    engine::Log::Info("AppsFlyer.Start(" + callbackObjectName + ")");
}

void DesktopAppsFlyer::TrackRichEvent(
    const std::string& eventName,
    const std::optional<std::map<std::string, std::string>>& parameters) {
    engine::Log::Info("AppsFlyer.TrackRichEvent(" + eventName +
                      (parameters ? ", {" + Pairs(*parameters) + "})" : ", null)"));
}

void DesktopTrackingIO::Start(const std::string& appKey, const std::string& channelId) {
    if (started_) {
        engine::Log::Info("TrackingIO.Start: already started; not started again");
        return;
    }
    started_ = true;
    engine::Log::Info("TrackingIO.Start(" + appKey + ", " + channelId + ")");
}

}  // namespace MorvikGames::Tracking
