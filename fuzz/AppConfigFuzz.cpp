// The build configuration document: reads, writes back to the same record, and its
// event tables and localized entries answer lookups for any name.
#include "config/AppConfig.h"
#include "fuzz/JsonRoundTrip.h"

using MorvikGames::BuildTools::Config::AppConfig;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto read = [](std::string_view text) { return AppConfig::FromText(text); };
    if (!fuzz::CheckJsonRoundTrip<AppConfig>(fuzz::Text(data, size), read)) return 0;
    const AppConfig config = read(fuzz::Text(data, size));
    for (const std::string& name : config.trackingIOEvent) (void)config.GetTrackingIOEvent(name);
    for (const std::string& name : config.thinkingdatEvent) (void)config.GetThinkingdatEvent(name);
    (void)config.GetLocalizedConfig("cn");
    (void)config.GetLocalizedConfig("en");
    (void)config.GetChannelID();
    (void)config.GetFakeOrRealApplicationID();
    return 0;
}
