#pragma once
// The build configuration packed with the application (resource "Configs/AppConfig"):
// identifiers, compiled-in services and their keys, the sales channel and per-language
// settings. Read-only at run time; loaded once, on first use of Instance().
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/KeyValuePair.h"
#include "config/LocalizedConfig.h"
#include "engine/core/Json.h"

namespace MorvikGames::BuildTools::Config {

class AppConfig {
public:
    // Settings key of the sticky sales channel.
    static constexpr const char* CHANNEL_ID_KEY = "__CHANNEL_ID__";
    static constexpr const char* ResourcePath = "Configs/AppConfig";

    std::string applicationID;
    std::string fakeApplicationID;
    std::string applicationName;
    std::string version;
    std::string buildNumber;
    std::vector<std::string> ads;
    std::vector<std::string> subAds;
    std::vector<std::string> libs;
    std::string target;
    bool showAdWhenAvailable = false;
    std::string adjustKey;
    std::string channelID = "default";
    std::vector<LocalizedConfig> localizedConfigs;
    std::string admobAppID;
    std::string facebookID;
    std::string appFlyersKey;
    std::string trackingIOKey;
    std::string appleAppID;
    std::string thinkingdataKey;
    std::string thinkingdataAppcode;
    std::string thinkingdataUrl;
    std::string RangersAppLogId;
    std::vector<std::string> thinkingdatEvent;                // pairs: event name, mapped name
    std::map<std::string, std::string> thinkingdatEventDict;  // built by init()
    std::string logo;
    std::string umengKey;
    std::vector<std::string> libraries;
    std::vector<std::string> needRemoveLib;
    std::string predefinedSymbols;
    std::string iosFrameworks;
    bool trackingIOManualInit = false;
    std::string wxAppId;
    std::vector<KeyValuePair> iosInfoPlist;
    bool isRequestPermission = true;
    bool isGooglePlay = false;
    std::vector<std::string> trackingIOEvent;                // pairs: event name, mapped name
    std::map<std::string, std::string> trackingIOEventDict;  // built by init()
    // Full URLs of the own event report and error report endpoints.
    std::string eventReportUrl;
    std::string errorReportUrl;
    // Pass phrase of the encrypted object store (20 printable ASCII characters).
    std::string objectStoragePassPhrase;

    // The packed document, parsed and initialised on first use. A missing or malformed
    // document is logged as an error and a default configuration is used instead.
    static AppConfig& Instance();
    // Drops the loaded instance so the next Instance() reads the resource again (tests,
    // and after the content root changes).
    static void ResetInstance();
    // Parses a document and runs init(); throws engine::JsonError on malformed text.
    static AppConfig FromText(std::string_view text);

    // "cn" when the device language is Chinese (any script), "en" otherwise.
    static std::string lang();

    // The entry for the current language (see below).
    LocalizedConfig GetLocalizedConfig() const;
    // The first entry whose `lang` equals `langName` exactly, else the first entry.
    // With no entries at all: an error line and an all-empty entry (so there is no
    // remote address and the packed game configuration serves).
    LocalizedConfig GetLocalizedConfig(const std::string& langName) const;

    // The channel stored under CHANNEL_ID_KEY, falling back to `channelID`; the result
    // is written back, so the first channel a device ran with sticks across builds.
    std::string GetChannelID() const;

    std::optional<std::string> GetTrackingIOEvent(const std::string& eventName) const;
    std::optional<std::string> GetThinkingdatEvent(const std::string& eventName) const;

    // `fakeApplicationID` when set, else the application's package identifier.
    std::string GetFakeOrRealApplicationID() const;

    // Builds the event maps from the pair lists; run once right after parsing.
    void init();
};

ENGINE_JSON_RECORD(AppConfig, applicationID, fakeApplicationID, applicationName, version,
                   buildNumber, ads, subAds, libs, target, showAdWhenAvailable, adjustKey,
                   channelID, localizedConfigs, admobAppID, facebookID, appFlyersKey, trackingIOKey,
                   appleAppID, thinkingdataKey, thinkingdataAppcode, thinkingdataUrl,
                   RangersAppLogId, thinkingdatEvent, logo, umengKey, libraries, needRemoveLib,
                   predefinedSymbols, iosFrameworks, trackingIOManualInit, wxAppId, iosInfoPlist,
                   isRequestPermission, isGooglePlay, trackingIOEvent, eventReportUrl,
                   errorReportUrl, objectStoragePassPhrase)

}  // namespace MorvikGames::BuildTools::Config
