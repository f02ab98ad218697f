#pragma once
// Recording stand-ins for the outside analytics services and the native analytics
// plugin: every call lands, in order, in one shared list of texts.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/native/NativeBridge.h"
#include "tracking/sdk/AnalyticsServices.h"

namespace tracking_test {

using Calls = std::shared_ptr<std::vector<std::string>>;
using Params = std::map<std::string, std::string>;

inline std::string Text(const Params& p) {
    std::string out = "{";
    for (const auto& [k, v] : p) out += (out.size() > 1 ? "," : "") + k + "=" + v;
    return out + "}";
}

struct TalkingData : MorvikGames::Tracking::TalkingDataSdk {
    Calls calls;
    void SetLogEnabled(bool on) override { calls->push_back("td.log " + std::to_string(on)); }
    void StartSession(const std::string& key, const std::string& channel) override {
        calls->push_back("td.start " + key + " " + channel);
    }
    void SetExceptionReportEnabled(bool on) override {
        calls->push_back("td.exceptions " + std::to_string(on));
    }
    void TrackEvent(const std::string& name) override { calls->push_back("td.event " + name); }
    void TrackEvent(const std::string& name, const std::string& label, const Params& p) override {
        calls->push_back("td.event " + name + " " + label + " " + Text(p));
    }
    void EndSession() override { calls->push_back("td.end"); }
};

struct AppsFlyer : MorvikGames::Tracking::AppsFlyerSdk {
    Calls calls;
    void SetDevKey(const std::string& key) override { calls->push_back("af.key " + key); }
    void SetAppId(const std::string& id) override { calls->push_back("af.app " + id); }
    void Start(const std::string& object) override { calls->push_back("af.start " + object); }
    void TrackRichEvent(const std::string& name, const std::optional<Params>& p) override {
        calls->push_back("af.event " + name + " " + (p ? Text(*p) : "null"));
    }
};

struct TrackingIO : MorvikGames::Tracking::TrackingIOSdk {
    Calls calls;
    void Start(const std::string& key, const std::string& channel) override {
        calls->push_back("tio.start " + key + " " + channel);
    }
};

struct Rangers : support::native::RangersAppLogPlugin {
    Calls calls;
    void Init(const std::string& id, const std::string& channel) override {
        calls->push_back("ral.init " + id + " " + channel);
    }
    void setEnableLog(bool on) override { calls->push_back("ral.log " + std::to_string(on)); }
    void setEnablePlay(bool on) override { calls->push_back("ral.play " + std::to_string(on)); }
};

// Installs the recorders while alive; the desktop implementations come back after.
class RecordedServices {
public:
    RecordedServices() : calls(std::make_shared<std::vector<std::string>>()) {
        using MorvikGames::Tracking::AnalyticsServices;
        auto td = std::make_unique<TalkingData>();
        td->calls = calls;
        AnalyticsServices::SetTalkingData(std::move(td));
        auto af = std::make_unique<AppsFlyer>();
        af->calls = calls;
        AnalyticsServices::SetAppsFlyer(std::move(af));
        auto tio = std::make_unique<TrackingIO>();
        tio->calls = calls;
        AnalyticsServices::SetTrackingIO(std::move(tio));
        auto ral = std::make_unique<Rangers>();
        ral->calls = calls;
        support::native::NativeBridge::SetRangersAppLog(std::move(ral));
    }
    ~RecordedServices() {
        MorvikGames::Tracking::AnalyticsServices::Reset();
        support::native::NativeBridge::SetRangersAppLog(nullptr);
    }
    RecordedServices(const RecordedServices&) = delete;
    RecordedServices& operator=(const RecordedServices&) = delete;

    Calls calls;
};

}  // namespace tracking_test
