#pragma once
// Where the game reaches the outside analytics services. The desktop implementations
// are installed by default; a phone build (or a test) installs its own. Main thread.
#include <memory>

#include "tracking/sdk/AppsFlyerSdk.h"
#include "tracking/sdk/TalkingDataSdk.h"
#include "tracking/sdk/TrackingIOSdk.h"

namespace MorvikGames::Tracking {

class AnalyticsServices {
public:
    static TalkingDataSdk& TalkingData();
    static AppsFlyerSdk& AppsFlyer();
    static TrackingIOSdk& TrackingIO();

    // Null puts the desktop implementation back.
    static void SetTalkingData(std::unique_ptr<TalkingDataSdk> sdk);
    static void SetAppsFlyer(std::unique_ptr<AppsFlyerSdk> sdk);
    static void SetTrackingIO(std::unique_ptr<TrackingIOSdk> sdk);
    // Every service back to a fresh desktop implementation.
    static void Reset();
};

}  // namespace MorvikGames::Tracking
