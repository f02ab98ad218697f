#pragma once
// The one entry point for analytics: every event goes to each registered tracker (in
// registration order, each guarded on its own), then to the main analytics service,
// then to the attribution service when it has a key. It starts those services, takes
// events the native side pushes in as JSON, and raises the own tracker's foreground and
// background events on focus changes. Main thread.
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "config/AppConfig.h"
#include "support/SingletonComponent.h"
#include "support/native/NativeMessages.h"
#include "tracking/DataTracker.h"

namespace MorvikGames::Tracking {

class DataTrackingManager : public Singleton::SingletonComponent<DataTrackingManager>,
                            public support::native::NativeMessageReceiver {
public:
    using Params = DataTracker::Params;

    static constexpr const char* AppsFlyerCallbackObject = "AppsFlyerTrackerCallbacks";

    // Adds `dataTracker` (not owned; it must outlive its registration) under its
    // dynamic type; a second tracker of a registered type is refused with an error.
    void RegisterTracker(DataTracker& dataTracker);
    // Drops a tracker that is going away.
    void UnregisterTracker(DataTracker& dataTracker);

    // Starts the analytics services from the build configuration and raises the start
    // events. Called by the configuration controller at start.
    void Init(const BuildTools::Config::AppConfig& appConfig);
    void InitAppsFlyer(const std::string& appFlyersKey);

    void trackEvent(const std::string& eventName, const std::optional<Params>& parameters,
                    const std::optional<Params>& atadInfoParameters);
    void trackLevel(const std::string& type, const std::string& level);
    void trackingRegister();
    void trackingLogin();
    // Starts the install-tracking service when the build configuration asks for it.
    void trackingIOManualInit();

    // Events pushed in by the native side: {"eventName": .., "parameters": {..},
    // "atadInfoParameters": {..}}.
    void NativeTrackEvent(const std::string& jsonData);
    // The other platform's form: {"eventName": .., "position": .., "callbackInfo": ..}.
    void IOSNativeTrackEvent(const std::string& jsonData);

    bool OnNativeMessage(const std::string& method, const std::string& argument) override;

    void AwakeValidly() override;
    void OnDestroy() override;

    const BuildTools::Config::AppConfig& appConfig() const { return appConfig_; }

private:
    void Init(const std::string& talkingDataKey, const std::string& channelID,
              const std::string& appFlyersKey);
    void OnFocus(bool focused);

    BuildTools::Config::AppConfig appConfig_;
    std::string _appFlyersKey;
    std::vector<std::pair<const std::type_info*, DataTracker*>> _dataTrackers;
    int focusListener_ = 0;
};

}  // namespace MorvikGames::Tracking

using MorvikGames::Tracking::DataTrackingManager;
