/*
 * Fans events out to the registered trackers and the analytics services, and turns JSON pushed in
 * by native code into the same calls. The public Init stores the configuration, starts the main
 * service, raises the start events and then starts the attribution service, whose stored key
 * trackEvent tests before sending anything there. Native messages enter through OnNativeMessage,
 * are flattened to text maps and end in trackEvent. Calls into services and trackers sit in try
 * blocks, so a std::exception from one is logged instead of reaching the caller.
 */
#include "tracking/DataTrackingManager.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "support/MainThreadDispatcher.h"
#include "support/TypeName.h"
#include "support/native/NativeBridge.h"
#include "tracking/GameUtils.h"
#include "tracking/MorvikDataTracker.h"
#include "tracking/sdk/AnalyticsServices.h"

namespace MorvikGames::Tracking {
namespace {

using BuildTools::Config::AppConfig;
using Json = nlohmann::json;

// Log and record texts must survive any bytes a caller passes: invalid UTF-8 is
// replaced rather than thrown on.
std::string Compact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Control bytes need escapes and bytes from 0x80 up need a UTF-8 check, so either one sends
// ParametersText to the full JSON writer. Empty text counts as plain.
bool PlainAscii(const std::string& text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Right only for text that passed PlainAscii, since nothing but the quote and the backslash is
// escaped: a"b is written as "a\"b".
void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

// The compact JSON text of `parameters`, exactly as the JSON writer gives it. Plain
// printable ASCII (nearly every event) needs escaping only for the quote and the
// backslash and is written directly: a JSON document per event just for the log line
// would cost a burst of events more than the rest of the fan-out.
std::string ParametersText(const DataTracker::Params& parameters) {
    for (const auto& [key, value] : parameters)
        if (!PlainAscii(key) || !PlainAscii(value)) return Compact(Json(parameters));
    // Two braces, then per entry four quotes, a colon and a comma, rounded up from 6 to 8 to leave
    // room for a few escapes. For a=1 and b=2 this reserves 2 + 10 + 10 = 22 bytes for a text of
    // 17.
    size_t size = 2;
    for (const auto& [key, value] : parameters) size += key.size() + value.size() + 8;
    std::string out;
    out.reserve(size);
    out += '{';
    for (const auto& [key, value] : parameters) {
        // A size above 1 means that an entry already follows the opening brace, so a comma is due.
        if (out.size() > 1) out += ',';
        AppendQuoted(out, key);
        out += ':';
        AppendQuoted(out, value);
    }
    return out + "}";
}

// Strings come back without quotes, other values as JSON text: "abc" gives abc, 3 gives 3, null
// gives the word null and a nested object its compact form.
std::string MemberText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : Compact(value);
}

// The members of `object` as name -> text; nothing when it is not an object.
DataTracker::Params MembersAsText(const Json& object) {
    DataTracker::Params out;
    if (!object.is_object()) return out;
    for (const auto& [name, value] : object.items()) out[name] = MemberText(value);
    return out;
}

std::string What(const std::exception& e) {
    return e.what();
}

}  // namespace

void DataTrackingManager::AwakeValidly() {
    // The callbacks hold this reference and not a bare pointer, and ask it again on the main
    // thread, because the component may be gone by the time the queued work runs.
    engine::Ref<DataTrackingManager> self(this);
    // Focus changes may come on any thread (a native one on the phone): they are
    // handled on the main thread, as the desktop state listener hands them on.
    focusListener_ = engine::Application::AddFocusListener([self](bool focused) {
        auto* dispatcher = Thread::MainThreadDispatcher::Instance();
        if (!dispatcher) return;
        dispatcher->Enqueue([self, focused] {
            if (auto* manager = self.Get()) manager->OnFocus(focused);
        });
    });
}

// A zero listener id marks a component that never ran AwakeValidly. It must leave without ending
// the session, which belongs to the component that did.
void DataTrackingManager::OnDestroy() {
    if (!focusListener_) return;  // a second component, removed at creation
    engine::Application::RemoveFocusListener(focusListener_);
    focusListener_ = 0;
    try {
        AnalyticsServices::TalkingData().EndSession();
    } catch (const std::exception& e) {
        engine::Log::Error("TalkingData session end failed: " + What(e));
    }
    engine::Log::Info("onDestroy");
}

void DataTrackingManager::RegisterTracker(DataTracker& dataTracker) {
    // Through the reference typeid gives the tracker's dynamic type. The loop compares the
    // type_info objects and not their addresses, as one type may have more than one such object.
    const std::type_info& type = typeid(dataTracker);
    for (const auto& [registered, tracker] : _dataTrackers) {
        if (*registered == type) {
            engine::Log::Error("Tracker [" + support::SimpleTypeName(type) +
                               "] has been registered!");
            return;
        }
    }
    _dataTrackers.emplace_back(&type, &dataTracker);
}

// Matches by address and not by type, so dropping a tracker that was refused as a duplicate leaves
// the registered one in place. An unknown tracker changes nothing.
void DataTrackingManager::UnregisterTracker(DataTracker& dataTracker) {
    std::erase_if(_dataTrackers, [&](const auto& entry) { return entry.second == &dataTracker; });
}

void DataTrackingManager::Init(const AppConfig& appConfig) {
    // Stored first: InitAppsFlyer, reached through the private Init below, reads the application
    // id from this copy.
    appConfig_ = appConfig;
    Init(appConfig.GetLocalizedConfig(AppConfig::lang()).talkingDataKey, appConfig.GetChannelID(),
         appConfig.appFlyersKey);
    // An empty id means this service is not used. Its start has a try block of its own, after the
    // start events have been raised.
    if (appConfig.RangersAppLogId.empty()) return;
    try {
        auto& rangers = support::native::NativeBridge::RangersAppLog();
        rangers.Init(appConfig.RangersAppLogId, "default");
        rangers.setEnableLog(true);
        rangers.setEnablePlay(true);
    } catch (const std::exception& e) {
        engine::Log::Error("RangersAppLog start failed: " + What(e));
    }
}

// Each service start is guarded separately, so a failed session start still lets the start events
// and the attribution service go ahead.
void DataTrackingManager::Init(const std::string& talkingDataKey, const std::string& channelID,
                               const std::string& appFlyersKey) {
    try {
        TalkingDataSdk& talkingData = AnalyticsServices::TalkingData();
        talkingData.SetLogEnabled(true);
        talkingData.StartSession(talkingDataKey, channelID);
        talkingData.SetExceptionReportEnabled(true);
    } catch (const std::exception& e) {
        engine::Log::Error("TalkingData start failed: " + What(e));
    }
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    // Sizes are cast to int so that they read 1080 and not 1080.000000. On a first start the
    // attribution key is still empty here, so this event does not go to that service.
    trackEvent("EnterGame",
               Params{{"ScreenWidth", std::to_string(static_cast<int>(screen.x))},
                      {"ScreenHeight", std::to_string(static_cast<int>(screen.y))}},
               std::nullopt);
    MorvikDataTracker::trackBase("Base_StartGame", std::nullopt);
    if (!appFlyersKey.empty()) InitAppsFlyer(appFlyersKey);
}

void DataTrackingManager::InitAppsFlyer(const std::string& appFlyersKey) {
    if (appFlyersKey.empty()) return;
    // Kept before the start is tried, so trackEvent goes on sending to this service even when the
    // start below throws.
    _appFlyersKey = appFlyersKey;
    try {
        AppsFlyerSdk& appsFlyer = AnalyticsServices::AppsFlyer();
        appsFlyer.SetDevKey(appFlyersKey);
        appsFlyer.SetAppId(appConfig_.applicationID);
        appsFlyer.Start(AppsFlyerCallbackObject);
    } catch (const std::exception& e) {
        engine::Log::Error("AppsFlyer start failed: " + What(e));
    }
}

void DataTrackingManager::trackEvent(const std::string& eventName,
                                     const std::optional<Params>& parameters,
                                     const std::optional<Params>& atadInfoParameters) {
    // The outer try covers the label and the services; the inner one covers a single tracker, so
    // one that throws does not keep the event from those after it.
    try {
        std::string line = "+++++++++++++++++++++trackEvent:";
        line.append(eventName).append(", jsonParams:");
        if (parameters) line.append(ParametersText(*parameters));
        engine::Log::Info(line);
        const std::string label = Utils::GameUtils::GetUserLabel();
        // By index: a tracker may register or drop trackers while it runs.
        for (size_t i = 0; i < _dataTrackers.size(); ++i) {
            // Copied out of the vector, because a tracker that registers another during its call
            // may move the storage, and the error line still needs the type afterwards.
            const auto [type, tracker] = _dataTrackers[i];
            try {
                tracker->trackEvent(eventName, label, parameters, atadInfoParameters);
            } catch (const std::exception& e) {
                engine::Log::Error("trackEvent " + eventName + " failed in tracker [" +
                                   support::SimpleTypeName(*type) + "]: " + What(e));
            }
        }
        TalkingDataSdk& talkingData = AnalyticsServices::TalkingData();
        // The test is for presence, not for content: an empty map still takes the form with the
        // label, and only an absent one sends the bare name.
        if (parameters)
            talkingData.TrackEvent(eventName, label, *parameters);
        else
            talkingData.TrackEvent(eventName);
        if (!_appFlyersKey.empty())
            AnalyticsServices::AppsFlyer().TrackRichEvent(eventName, parameters);
    } catch (const std::exception& e) {
        engine::Log::Error("trackEvent " + eventName + " failed: " + What(e));
    }
}

void DataTrackingManager::trackLevel(const std::string& type, const std::string& level) {
    // Loops over a copy, so that a tracker may register another during its call without upsetting
    // the iteration. The newcomer gets its first level on the next call.
    const auto trackers = _dataTrackers;
    for (const auto& [trackerType, tracker] : trackers) {
        try {
            tracker->trackLevel(type, level);
        } catch (const std::exception& e) {
            engine::Log::Error("trackLevel failed in tracker [" +
                               support::SimpleTypeName(*trackerType) + "]: " + What(e));
        }
    }
}

void DataTrackingManager::trackingRegister() {
    engine::Log::Info("tracking Register:" + Utils::GameUtils::GetAccount());
}

void DataTrackingManager::trackingLogin() {
    engine::Log::Info("tracking login:" + Utils::GameUtils::GetAccount());
}

void DataTrackingManager::trackingIOManualInit() {
    // Reads the configuration stored by Init, which therefore has to run first.
    if (!appConfig_.trackingIOManualInit) return;
    engine::Log::Info("TrackingIO manual init!");
    try {
        AnalyticsServices::TrackingIO().Start(appConfig_.trackingIOKey, appConfig_.GetChannelID());
    } catch (const std::exception& e) {
        engine::Log::Error("TrackingIO start failed: " + What(e));
    }
}

void DataTrackingManager::NativeTrackEvent(const std::string& jsonData) {
    if (jsonData.empty()) return;
    try {
        const Json data = Json::parse(jsonData);
        // The name must be present, because indexing a const JSON object with a missing key is
        // undefined. Malformed JSON throws in the parse above and is logged below.
        if (!data.is_object() || !data.contains("eventName")) return;
        // A missing member becomes null, which is no object and so gives an empty map. Both maps
        // are thus present in the call to trackEvent, even when they are empty.
        const Params parameters = MembersAsText(data.value("parameters", Json()));
        const Params atadInfo = MembersAsText(data.value("atadInfoParameters", Json()));
        trackEvent(MemberText(data["eventName"]), parameters, atadInfo);
    } catch (const std::exception& e) {
        engine::Log::Error("JavaTrackEvent Error: " + What(e));
    }
}

void DataTrackingManager::IOSNativeTrackEvent(const std::string& jsonData) {
    if (jsonData.empty()) return;
    try {
        const Json data = Json::parse(jsonData);
        if (!data.is_object() || !data.contains("eventName")) return;
        // This form has single values where the other has objects, so each one found is put into a
        // map under a fixed key; a missing one leaves its map empty.
        Params parameters;
        Params atadInfo;
        if (data.contains("position")) parameters["position"] = MemberText(data["position"]);
        if (data.contains("callbackInfo"))
            atadInfo[MorvikDataTracker::AtadInfoKey] = MemberText(data["callbackInfo"]);
        trackEvent(MemberText(data["eventName"]), parameters, atadInfo);
    } catch (const std::exception& e) {
        engine::Log::Error("IOSrackEvent Error: " + What(e));
    }
}

// True means that the method name is known here, not that an event was sent: empty or malformed
// input is dropped inside the handler and still returns true. The names are matched exactly.
bool DataTrackingManager::OnNativeMessage(const std::string& method, const std::string& argument) {
    if (method == "NativeTrackEvent") {
        NativeTrackEvent(argument);
        return true;
    }
    if (method == "IOSNativeTrackEvent") {
        IOSNativeTrackEvent(argument);
        return true;
    }
    return false;
}

// Reached through the work that AwakeValidly enqueues. Gaining focus raises Base_Reception, losing
// it Base_Backstage.
void DataTrackingManager::OnFocus(bool focused) {
    MorvikDataTracker::trackBase(focused ? "Base_Reception" : "Base_Backstage", std::nullopt);
}

}  // namespace MorvikGames::Tracking
