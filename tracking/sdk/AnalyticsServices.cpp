/*
 * Owns one implementation for each of three services and hands them out by reference. The setters
 * and Reset replace what a slot owns, so callers should fetch a service anew and not keep a
 * reference across a replacement.
 */
#include "tracking/sdk/AnalyticsServices.h"

#include "support/DefaultedSlot.h"
#include "tracking/sdk/DesktopAnalytics.h"

namespace MorvikGames::Tracking {
namespace {

// Every slot starts filled, which lets the getters dereference without a null check.
struct Slots {
    std::unique_ptr<TalkingDataSdk> talkingData = std::make_unique<DesktopTalkingData>();
    std::unique_ptr<AppsFlyerSdk> appsFlyer = std::make_unique<DesktopAppsFlyer>();
    std::unique_ptr<TrackingIOSdk> trackingIO = std::make_unique<DesktopTrackingIO>();
};

// Built on the first call, so it does not depend on the initialisation order of other statics.
Slots& State() {
    static Slots slots;
    return slots;
}

}  // namespace

TalkingDataSdk& AnalyticsServices::TalkingData() {
    return *State().talkingData;
}
AppsFlyerSdk& AnalyticsServices::AppsFlyer() {
    return *State().appsFlyer;
}
TrackingIOSdk& AnalyticsServices::TrackingIO() {
    return *State().trackingIO;
}

void AnalyticsServices::SetTalkingData(std::unique_ptr<TalkingDataSdk> sdk) {
    support::PutOrDefault<DesktopTalkingData>(State().talkingData, std::move(sdk));
}
void AnalyticsServices::SetAppsFlyer(std::unique_ptr<AppsFlyerSdk> sdk) {
    support::PutOrDefault<DesktopAppsFlyer>(State().appsFlyer, std::move(sdk));
}
void AnalyticsServices::SetTrackingIO(std::unique_ptr<TrackingIOSdk> sdk) {
    support::PutOrDefault<DesktopTrackingIO>(State().trackingIO, std::move(sdk));
}

// The new desktop objects also start with their started and running flags cleared.
void AnalyticsServices::Reset() {
    SetTalkingData(nullptr);
    SetAppsFlyer(nullptr);
    SetTrackingIO(nullptr);
}

}  // namespace MorvikGames::Tracking
