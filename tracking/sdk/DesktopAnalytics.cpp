/*
 * Turns each analytics call into one log line that shows the call's name and arguments. Calls with
 * parameters go through CallWithPairs, which builds the line in a single buffer; the others join
 * short strings directly. The start calls also check a flag in their object, so a repeated start
 * writes a different line and changes nothing.
 */
#include "tracking/sdk/DesktopAnalytics.h"

#include <string_view>

#include "engine/core/Log.h"

namespace MorvikGames::Tracking {
namespace {

const char* OnOff(bool enabled) {
    return enabled ? "true" : "false";
}

// A std::map iterates in key order, so equal maps give equal text: b=2 and a=1 come out as "a=1,
// b=2". An empty map adds nothing.
void AppendPairs(std::string& out, const std::map<std::string, std::string>& parameters) {
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (!first) out += ", ";
        first = false;
        out.append(key).append("=").append(value);
    }
}

// "<call>(<head>[, <head2>], {k=v, ...})" in one buffer, as this runs for every event.
std::string CallWithPairs(std::string_view call, std::string_view head, const std::string* head2,
                          const std::map<std::string, std::string>& parameters) {
    // The 8 covers the fixed characters: "(" is 1, ", " before head2 is 2, ", {" is 3 and "})" is
    // 2. Without head2 this reserves 2 too many, which is harmless.
    size_t size = call.size() + head.size() + (head2 ? head2->size() : 0) + 8;
    // Each pair needs 1 for "=" and 2 for ", ", though the first has no separator. For call "A",
    // head "b" and k=v the sum is 10 + 5 = 15, while "A(b, {k=v})" takes 11.
    for (const auto& [key, value] : parameters) size += key.size() + value.size() + 3;
    std::string line;
    line.reserve(size);
    line.append(call).append("(").append(head);
    if (head2) line.append(", ").append(*head2);
    line.append(", {");
    AppendPairs(line, parameters);
    line.append("})");
    return line;
}

}  // namespace

void DesktopTalkingData::SetLogEnabled(bool enabled) {
    // The std::string wrapper is needed: a literal plus the const char* from OnOff would not
    // compile.
    engine::Log::Info(std::string("TalkingData.SetLogEnabled(") + OnOff(enabled) + ")");
}

void DesktopTalkingData::StartSession(const std::string& appKey, const std::string& channelId) {
    // Only EndSession clears this flag, so a new session can start after the previous one has
    // ended.
    if (sessionRunning_) {
        engine::Log::Info("TalkingData.StartSession: a session is running; not started again");
        return;
    }
    sessionRunning_ = true;
    engine::Log::Info("TalkingData.StartSession(" + appKey + ", " + channelId + ")");
}

void DesktopTalkingData::SetExceptionReportEnabled(bool enabled) {
    engine::Log::Info(std::string("TalkingData.SetExceptionReportEnabled(") + OnOff(enabled) + ")");
}

void DesktopTalkingData::TrackEvent(const std::string& eventName) {
    engine::Log::Info("TalkingData.TrackEvent(" + eventName + ")");
}

void DesktopTalkingData::TrackEvent(const std::string& eventName, const std::string& label,
                                    const std::map<std::string, std::string>& parameters) {
    engine::Log::Info(CallWithPairs("TalkingData.TrackEvent", eventName, &label, parameters));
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
    // Nothing clears this flag, so one object starts at most once in its lifetime.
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
    // Absent and empty parameters stay distinguishable in the log: no map ends in ", null)", an
    // empty map in ", {})".
    if (parameters)
        engine::Log::Info(
            CallWithPairs("AppsFlyer.TrackRichEvent", eventName, nullptr, *parameters));
    else
        engine::Log::Info("AppsFlyer.TrackRichEvent(" + eventName + ", null)");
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
