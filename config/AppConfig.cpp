/*
 * Loads the packed build configuration once and answers lookups on it. Instance() reads the
 * resource text, FromText() parses it, and init() turns the flat pair lists into the maps that the
 * event lookups search. A missing, empty or malformed document leads to defaults, which go through
 * init() as well. The sales channel is the one value that also lives in the settings store, where
 * a stored channel wins over the configured one.
 */
#include "config/AppConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

namespace MorvikGames::BuildTools::Config {
namespace {

// Holds null until Instance() fills it, and again after ResetInstance(); being a local static, it
// is built on first use.
std::unique_ptr<AppConfig>& Slot() {
    static std::unique_ptr<AppConfig> instance;
    return instance;
}

// Reads consecutive (event name, mapped name) pairs; a later pair overwrites an earlier one.
bool BuildEventMap(const std::vector<std::string>& pairs, std::map<std::string, std::string>& out) {
    // An odd count is refused before anything is written, so the map is left as it was: three
    // strings give false and no entries.
    if (pairs.size() % 2 != 0) return false;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) out[pairs[i]] = pairs[i + 1];
    return true;
}

std::optional<std::string> Lookup(const std::map<std::string, std::string>& map,
                                  const std::string& key) {
    // An event without a mapping gives nullopt, which callers can tell apart from one mapped to an
    // empty string.
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

}  // namespace

AppConfig& AppConfig::Instance() {
    auto& slot = Slot();
    if (slot) return *slot;
    auto config = std::make_unique<AppConfig>();
    std::optional<std::string> text = engine::Resources::LoadText(ResourcePath);
    if (!text || text->empty()) {
        engine::Log::Error(std::string("AppConfig: packed build configuration \"") + ResourcePath +
                           "\" is missing; using defaults");
        config->init();
    } else {
        try {
            *config = FromText(*text);
        } catch (const engine::JsonError& e) {
            engine::Log::Error(std::string("AppConfig: cannot parse \"") + ResourcePath +
                               "\": " + e.what() + "; using defaults");
            *config = AppConfig{};
            // Needed only on the fallback paths, because FromText() has already run init() on a
            // document that parsed.
            config->init();
        }
    }
    // Filled last, so an exception that escapes the loading leaves the slot empty and the next
    // call tries again.
    slot = std::move(config);
    return *slot;
}

// Destroys the object, so references obtained from Instance() earlier must not be used afterwards.
void AppConfig::ResetInstance() {
    Slot().reset();
}

AppConfig AppConfig::FromText(std::string_view text) {
    AppConfig config = engine::FromJson<AppConfig>(text);
    config.init();
    return config;
}

std::string AppConfig::lang() {
    return engine::Application::IsChinese(engine::Application::SystemLanguage()) ? "cn" : "en";
}

LocalizedConfig AppConfig::GetLocalizedConfig() const {
    return GetLocalizedConfig(lang());
}

LocalizedConfig AppConfig::GetLocalizedConfig(const std::string& langName) const {
    for (const auto& entry : localizedConfigs)
        if (entry.lang == langName) return entry;
    if (!localizedConfigs.empty()) return localizedConfigs.front();
    engine::Log::Error("AppConfig: no localizedConfigs entry; there is no remote config address");
    return LocalizedConfig{};
}

std::string AppConfig::GetChannelID() const {
    std::string channel = engine::Settings::GetString(CHANNEL_ID_KEY, channelID);
    engine::Settings::SetString(CHANNEL_ID_KEY, channel);
    return channel;
}

std::optional<std::string> AppConfig::GetTrackingIOEvent(const std::string& eventName) const {
    return Lookup(trackingIOEventDict, eventName);
}

std::optional<std::string> AppConfig::GetThinkingdatEvent(const std::string& eventName) const {
    return Lookup(thinkingdatEventDict, eventName);
}

std::string AppConfig::GetFakeOrRealApplicationID() const {
    return fakeApplicationID.empty() ? engine::Application::Identifier() : fakeApplicationID;
}

void AppConfig::init() {
    trackingIOEventDict.clear();
    thinkingdatEventDict.clear();
    // The order matters: an odd trackingIOEvent list stops the test at once and leaves both maps
    // empty, while an odd thinkingdatEvent list leaves the first map filled.
    if (BuildEventMap(trackingIOEvent, trackingIOEventDict) &&
        BuildEventMap(thinkingdatEvent, thinkingdatEventDict)) {
        // More than a log line: GetChannelID() also writes the channel to the settings, so loading
        // a configuration is what first stores it.
        engine::Log::Info("channelID is " + GetChannelID());
        return;
    }
    engine::Log::Error("热云事件配置长度必须是偶数!");
}

}  // namespace MorvikGames::BuildTools::Config
