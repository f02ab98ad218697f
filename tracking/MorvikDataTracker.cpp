#include "tracking/MorvikDataTracker.h"

#include <exception>

#include "config/AppConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "tracking/DataTrackingManager.h"
#include "tracking/DeviceUtils.h"
#include "tracking/EventReport.h"
#include "tracking/GamePlugin.h"
#include "tracking/GameUtils.h"

namespace MorvikGames::Tracking {
namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kTimeKey = "currentTimeMillis";

std::string NowText() {
    return std::to_string(Utils::GameUtils::CurrentTimeMillis());
}

// The remote record when one exists and `open` says yes.
template <class Switch>
bool RemoteAllows(Switch open) {
    const auto config = Config::GameConfigHelper::_Instance;
    return config && open(*config);
}

bool DataTrackerOpen() {
    return RemoteAllows([](const Config::IGameConfig& c) { return c.shouldOpenDataTracker(); });
}

}  // namespace

MorvikDataTracker::UserBlock& MorvikDataTracker::userInfo() {
    static UserBlock block = UserBlock::object();
    return block;
}

MorvikDataTracker::UserBlock& MorvikDataTracker::allUserInfo() {
    static UserBlock block = UserBlock::object();
    return block;
}

void MorvikDataTracker::DoSomething() {
    std::string idfa;
    try {
        idfa = Utils::DeviceUtils::getDeviceIdfa();
    } catch (const std::exception& e) {
        // An id that cannot be read is sent as "".
        engine::Log::Error(std::string("MorvikDataTracker: the advertising id cannot be read: ") +
                           e.what());
    }
    const std::string identifier = engine::Application::Identifier();
    const std::string channelID = BuildTools::Config::AppConfig::Instance().channelID;
    const std::string androidId = GamePlugin::GetAndroidID();
    const std::string imei = GamePlugin::GetIMEI();
    const std::string oaid = GamePlugin::GetOAID();
    const std::string now = NowText();

    UserBlock& all = allUserInfo();
    all = UserBlock::object();
    all["device"] = "android";
    all["deviceModel"] = engine::Application::DeviceModel();
    all["operatingSystem"] = engine::Application::OperatingSystem();
    all["version"] = engine::Application::Version();
    all["idfa"] = idfa;
    all["internet"] = engine::NetworkReachabilityName(engine::Application::InternetReachability());
    all[kTimeKey] = now;
    all["identifier"] = identifier;
    all["udid"] = Utils::DeviceUtils::getDeviceUDID();
    all["channelID"] = channelID;
    all["AndroidID"] = androidId;
    all["IMEI"] = imei;
    all["OAID"] = oaid;

    UserBlock& user = userInfo();
    user = UserBlock::object();
    user["identifier"] = identifier;
    user["idfa"] = idfa;
    user["channelID"] = channelID;
    user["AndroidID"] = androidId;
    user["IMEI"] = imei;
    user["OAID"] = oaid;
    user[kTimeKey] = now;

    auto* manager = DataTrackingManager::Instance();
    auto* tracker = Instance();
    if (manager && tracker) manager->RegisterTracker(*tracker);
}

void MorvikDataTracker::init(const std::string& /*parameters*/) {}

void MorvikDataTracker::trackLevel(const std::string& /*type*/, const std::string& /*level*/) {}

void MorvikDataTracker::trackEvent(const std::string& eventName, const std::string& /*label*/,
                                   const std::optional<Params>& parameters,
                                   const std::optional<Params>& adparameters) {
    if (DataTrackerOpen()) track(eventName, parameters, userInfo(), adparameters);
}

void MorvikDataTracker::trackBase(const std::string& eventName,
                                  const std::optional<Params>& parameters) {
    if (RemoteAllows([](const Config::IGameConfig& c) { return c.shouldOpenDataTrackerBase(); }))
        track(eventName, parameters, userInfo(), std::nullopt);
}

MorvikDataTracker::UserBlock MorvikDataTracker::PickAtadInfo(const Params& atadInfoParameters) {
    UserBlock picked = UserBlock::object();
    try {
        const auto found = atadInfoParameters.find(AtadInfoKey);
        const auto config = Config::GameConfigHelper::_Instance;
        if (found == atadInfoParameters.end() || !config || !config->getShowAtadInfoParameters())
            return picked;
        const Json callback = Json::parse(found->second);
        auto pick = [&](const std::string& name) {
            if (!callback.is_object() || picked.contains(name)) return;
            const auto member = callback.find(name);
            if (member == callback.end()) return;
            picked[name] = member->is_string()
                               ? member->get<std::string>()
                               : member->dump(-1, ' ', false, Json::error_handler_t::replace);
        };
        for (const char* name : defaultAtadInfoParameters) pick(name);
        for (const std::string& name : config->getAtadInfoParameters()) pick(name);
    } catch (const std::exception& e) {
        // The event still goes out with the fields collected so far.
        engine::Log::Error(std::string("Error:") + e.what());
    }
    return picked;
}

std::string MorvikDataTracker::Record(const std::string& eventName, const Params& parameters,
                                      const UserBlock& userinfo, const UserBlock& atadInfo) {
    Json record = Json::object();
    record["eventName"] = eventName;
    record["userInfo"] = userinfo;
    record["parameters"] = Json(parameters);
    record["atadInfoParameters"] = atadInfo;
    // Any bytes a caller passed must still make valid JSON: invalid UTF-8 is replaced.
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void MorvikDataTracker::track(const std::string& eventName, const std::optional<Params>& parameters,
                              UserBlock& userinfo, const std::optional<Params>& atadInfoParameters) {
    if (!IsRegister) return;
    engine::Log::Info("####Morvik DataTracker: eventId:" + eventName);
    const Params noParameters;
    const UserBlock atadInfo =
        atadInfoParameters ? PickAtadInfo(*atadInfoParameters) : UserBlock::object();
    userinfo[kTimeKey] = NowText();
    const std::string json =
        Record(eventName, parameters ? *parameters : noParameters, userinfo, atadInfo);
    Net::EventReport::GetInstance().SendEvent(json);
    engine::Log::Info("Morvik DataTracker: eventId:" + eventName + ", params:" + json);
}

void MorvikDataTracker::AwakeValidly() {
    claimed_ = true;
    IsRegister = true;
}

void MorvikDataTracker::Update() {
    if (IsTrackInit || !DataTrackerOpen()) return;
    IsTrackInit = true;
    track(InitEventName, std::nullopt, allUserInfo(), std::nullopt);
}

void MorvikDataTracker::OnDestroy() {
    if (!claimed_) return;  // a second component, removed at creation
    IsRegister = false;
    if (DataTrackingManager::IsInstantiated())
        if (auto* manager = DataTrackingManager::Instance()) manager->UnregisterTracker(*this);
}

void MorvikDataTracker::ResetForTests() {
    IsTrackInit = false;
    userInfo() = UserBlock::object();
    allUserInfo() = UserBlock::object();
}

}  // namespace MorvikGames::Tracking
