/*
 * Turns events into JSON records and sends them in per-frame batches. DoSomething fills the two
 * device blocks and registers the component; trackEvent, trackBase and Update check a remote
 * switch and call track, which stamps the time and queues a record. LateUpdate flushes the queue
 * to a network worker, where SendBatch picks ad fields, writes, posts and logs. Blocks and queue
 * have no lock and belong to the main thread; a worker gets only the batch swapped out for it.
 */
#include "tracking/MorvikDataTracker.h"

#include <array>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

#include "config/AppConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Net.h"
#include "tracking/DataTrackingManager.h"
#include "tracking/DeviceUtils.h"
#include "tracking/EventReport.h"
#include "tracking/GamePlugin.h"
#include "tracking/GameUtils.h"
#include "tracking/HttpReport.h"
#include "tracking/PrivacyConsent.h"

namespace MorvikGames::Tracking {
namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kTimeKey = "currentTimeMillis";

using UserBlock = MorvikDataTracker::UserBlock;

// A record waiting to be written. The device block is shared between records: it only
// changes in its send time, which each record carries itself.
struct PendingRecord {
    std::string eventName;
    DataTracker::Params parameters;
    // Const because a worker may read it while the main thread hands the same copy to newer
    // records.
    std::shared_ptr<const UserBlock> userInfo;
    std::string sentAt;
    // The ad map and the remote record its fields are picked by: picking parses the
    // ad network's JSON, so it happens on the worker.
    std::optional<DataTracker::Params> atadInfoParameters;
    std::shared_ptr<const Config::IGameConfig> config;
};

// Copies selected members out of the JSON text stored under AtadInfoKey. The result is empty
// without that key, without a remote record or with its switch off. Strings are taken as they are
// and other values as JSON text, so the number 0.5 becomes the text 0.5; names the callback lacks
// are skipped.
UserBlock Pick(const DataTracker::Params& atadInfoParameters, const Config::IGameConfig* config) {
    UserBlock picked;
    try {
        const auto found = atadInfoParameters.find(MorvikDataTracker::AtadInfoKey);
        if (found == atadInfoParameters.end() || !config || !config->getShowAtadInfoParameters())
            return picked;
        const Json callback = Json::parse(found->second);
        auto pick = [&](const std::string& name) {
            if (!callback.is_object()) return;
            // A name in both the default and the remote list is picked once, at its default
            // position.
            for (const auto& entry : picked)
                if (entry.first == name) return;
            const auto member = callback.find(name);
            if (member == callback.end()) return;
            picked.emplace_back(name,
                                member->is_string()
                                    ? member->get<std::string>()
                                    : member->dump(-1, ' ', false, Json::error_handler_t::replace));
        };
        for (const char* name : MorvikDataTracker::defaultAtadInfoParameters) pick(name);
        for (const std::string& name : config->getAtadInfoParameters()) pick(name);
    } catch (const std::exception& e) {
        // The event still goes out with the fields collected so far.
        engine::Log::Error(std::string("Error:") + e.what());
    }
    return picked;
}

// Main thread: the records of this frame (and, before the consent, of earlier ones).
std::vector<PendingRecord>& Pending() {
    static std::vector<PendingRecord> pending;
    return pending;
}

std::string NowText() {
    return std::to_string(Utils::GameUtils::CurrentTimeMillis());
}

// True when the remote record exists and `open` says yes.
template <class Switch>
bool RemoteAllows(Switch open) {
    // Copying the shared pointer keeps the record alive while `open` reads it. No record counts as
    // a no.
    const auto config = Config::GameConfigHelper::_Instance;
    return config && open(*config);
}

bool DataTrackerOpen() {
    return RemoteAllows([](const Config::IGameConfig& c) { return c.shouldOpenDataTracker(); });
}

// Compares position by position, so the same members in another order count as a change. The send
// time is left out, as it differs for nearly every record.
bool SameApartFromTime(const UserBlock& a, const UserBlock& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || (a[i].first != kTimeKey && a[i].second != b[i].second))
            return false;
    return true;
}

// A shared copy of `block` for the records, made again only when it changed in more
// than its send time.
std::shared_ptr<const UserBlock> Shared(const UserBlock& block) {
    struct Copy {
        const UserBlock* source = nullptr;
        std::shared_ptr<const UserBlock> copy;
    };
    // Copies are cached by the address of their source block and replaced in turn. Overwriting a
    // slot does not disturb queued records, which hold their own reference; at worst a block is
    // copied again. Three events with an unchanged block share one copy, whose time is that of the
    // first event.
    static std::array<Copy, 2> copies;  // the short and the full block
    static size_t next = 0;
    for (Copy& c : copies)
        if (c.source == &block && c.copy && SameApartFromTime(*c.copy, block)) return c.copy;
    Copy& slot = copies[next];
    next = (next + 1) % copies.size();
    slot.source = &block;
    slot.copy = std::make_shared<const UserBlock>(block);
    return slot.copy;
}

// `sentAt` stands in for the time in a shared copy, which may stem from an earlier record. Without
// it the block's own time is written.
Json ToJson(const UserBlock& block, const std::string* sentAt = nullptr) {
    Json out = Json::object();
    for (const auto& [key, value] : block) out[key] = sentAt && key == kTimeKey ? *sentAt : value;
    return out;
}

std::string Write(const std::string& eventName, const DataTracker::Params& parameters,
                  Json userinfo, Json atadInfo) {
    // The ordered JSON type keeps members in the order they are assigned here.
    Json record = Json::object();
    record["eventName"] = eventName;
    record["userInfo"] = std::move(userinfo);
    record["parameters"] = Json(parameters);
    record["atadInfoParameters"] = std::move(atadInfo);
    // Any bytes a caller passed must still make valid JSON: invalid UTF-8 is replaced.
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// On a network worker: each record's JSON, posted and logged in the order raised.
void SendBatch(const std::vector<PendingRecord>& batch, const std::string& url, int timeOut) {
    for (const PendingRecord& r : batch) {
        const UserBlock atadInfo =
            r.atadInfoParameters ? Pick(*r.atadInfoParameters, r.config.get()) : UserBlock();
        const std::string json =
            Write(r.eventName, r.parameters, ToJson(*r.userInfo, &r.sentAt), ToJson(atadInfo));
        // PostNow, not HttpPost: Flush has already checked the consent before handing over the
        // batch.
        Net::HttpReport::PostNow(url, engine::Crypto::ToBytes(json), timeOut);
        engine::Log::Info("Morvik DataTracker: eventId:" + r.eventName + ", params:" + json);
    }
}

}  // namespace

MorvikDataTracker::UserBlock& MorvikDataTracker::userInfo() {
    static UserBlock block;
    return block;
}

MorvikDataTracker::UserBlock& MorvikDataTracker::allUserInfo() {
    static UserBlock block;
    return block;
}

// Replacing the text in place keeps the member's position, which is also its position in the JSON
// sent.
void MorvikDataTracker::Set(UserBlock& block, const std::string& key, std::string value) {
    for (auto& [name, text] : block) {
        if (name == key) {
            text = std::move(value);
            return;
        }
    }
    block.emplace_back(key, std::move(value));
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

    // Assigning the whole list makes a repeated call refresh every member. The time is overwritten
    // by track before a record is queued, but its place here decides where it appears in the JSON.
    allUserInfo() = {
        {"device", "android"},
        {"deviceModel", engine::Application::DeviceModel()},
        {"operatingSystem", engine::Application::OperatingSystem()},
        {"version", engine::Application::Version()},
        {"idfa", idfa},
        {"internet", engine::NetworkReachabilityName(engine::Application::InternetReachability())},
        {kTimeKey, now},
        {"identifier", identifier},
        {"udid", Utils::DeviceUtils::getDeviceUDID()},
        {"channelID", channelID},
        {"AndroidID", androidId},
        {"IMEI", imei},
        {"OAID", oaid},
    };
    userInfo() = {
        {"identifier", identifier},
        {"idfa", idfa},
        {"channelID", channelID},
        {"AndroidID", androidId},
        {"IMEI", imei},
        {"OAID", oaid},
        {kTimeKey, now},
    };

    // The blocks are filled before the component is created, because from then on its Update may
    // queue the start-up record from the full block.
    auto* manager = DataTrackingManager::Instance();
    auto* tracker = Instance();
    if (manager && tracker) manager->RegisterTracker(*tracker);
}

void MorvikDataTracker::init(const std::string& /*parameters*/) {}

// Level reports produce no record in this tracker.
void MorvikDataTracker::trackLevel(const std::string& /*type*/, const std::string& /*level*/) {}

// The label is not part of the record; only the name and the two maps go on to track.
void MorvikDataTracker::trackEvent(const std::string& eventName, const std::string& /*label*/,
                                   const std::optional<Params>& parameters,
                                   const std::optional<Params>& adparameters) {
    if (DataTrackerOpen()) track(eventName, parameters, userInfo(), adparameters);
}

// Depends on the base switch alone, so base events can go out while ordinary ones are switched
// off.
void MorvikDataTracker::trackBase(const std::string& eventName,
                                  const std::optional<Params>& parameters) {
    if (RemoteAllows([](const Config::IGameConfig& c) { return c.shouldOpenDataTrackerBase(); }))
        track(eventName, parameters, userInfo(), std::nullopt);
}

MorvikDataTracker::UserBlock MorvikDataTracker::PickAtadInfo(const Params& atadInfoParameters) {
    return Pick(atadInfoParameters, Config::GameConfigHelper::_Instance.get());
}

std::string MorvikDataTracker::Record(const std::string& eventName, const Params& parameters,
                                      const UserBlock& userinfo, const UserBlock& atadInfo) {
    return Write(eventName, parameters, ToJson(userinfo), ToJson(atadInfo));
}

// Checks only that the component exists; the remote switches are the callers' job, so a direct
// call skips them.
void MorvikDataTracker::track(const std::string& eventName, const std::optional<Params>& parameters,
                              UserBlock& userinfo,
                              const std::optional<Params>& atadInfoParameters) {
    if (!IsRegister) return;
    engine::Log::Info("####Morvik DataTracker: eventId:" + eventName);
    std::string now = NowText();
    Set(userinfo, kTimeKey, now);
    auto& pending = Pending();
    // The limit applies only while the consent is missing: with 256 records waiting, the next one
    // is dropped and the older ones stay. After the consent LateUpdate empties the queue, so a
    // busy frame may exceed the limit.
    if (pending.size() >= MaxHeldRecords && !PrivacyConsent::Given()) {
        engine::Log::Info("Morvik DataTracker: " + eventName +
                          " not sent: too many records wait for the privacy consent");
        return;
    }
    // The remote record is kept only when there is an ad map, since nothing else on the worker
    // needs it. Holding it here means a configuration that arrives later does not change which
    // fields this event sends.
    pending.push_back({eventName, parameters ? *parameters : Params(), Shared(userinfo),
                       std::move(now), atadInfoParameters,
                       atadInfoParameters ? Config::GameConfigHelper::_Instance : nullptr});
}

void MorvikDataTracker::Flush() {
    auto& pending = Pending();
    if (pending.empty() || !PrivacyConsent::Given()) return;
    // Held by shared pointer so that copying the job does not copy the records. The swap leaves
    // the queue empty for new events.
    auto batch = std::make_shared<std::vector<PendingRecord>>();
    batch->swap(pending);
    pending.reserve(batch->size());  // a busy frame is often followed by another
    const auto& report = Net::EventReport::GetInstance();
    // The endpoint and timeout are copied into the job, so the worker does not read the reporter
    // object.
    auto job = [batch, url = report.severUrl, timeOut = report.timeOut] {
        SendBatch(*batch, url, timeOut);
    };
    // With the network shut down each post fails at once; that is done here.
    if (!engine::Net::Post(job)) job();
}

void MorvikDataTracker::AwakeValidly() {
    // Marks this instance as the accepted one; OnDestroy relies on it to leave the shared state
    // alone for a component that never got here.
    claimed_ = true;
    IsRegister = true;
}

// Asks again each frame until the switch allows it. The flag is set before the call, so the
// start-up record is tried once, whatever track does with it.
void MorvikDataTracker::Update() {
    if (IsTrackInit || !DataTrackerOpen()) return;
    IsTrackInit = true;
    track(InitEventName, std::nullopt, allUserInfo(), std::nullopt);
}

void MorvikDataTracker::LateUpdate() {
    Flush();
}

void MorvikDataTracker::OnDestroy() {
    if (!claimed_) return;  // a second component, removed at creation
    // Sends what this frame has queued, as no LateUpdate will follow. Without the consent the
    // records stay in the static queue.
    Flush();
    IsRegister = false;
    // Asked first because Instance() may create what it returns, which is unwanted during
    // teardown.
    if (DataTrackingManager::IsInstantiated())
        if (auto* manager = DataTrackingManager::Instance()) manager->UnregisterTracker(*this);
}

// IsRegister is left as it is, since it follows the component's lifetime.
void MorvikDataTracker::ResetForTests() {
    IsTrackInit = false;
    userInfo().clear();
    allUserInfo().clear();
    Pending().clear();
}

}  // namespace MorvikGames::Tracking
