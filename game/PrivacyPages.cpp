/*
 * Joins a host from the settings store to a fixed path for each of the two privacy pages.
 */
#include "game/PrivacyPages.h"

#include "engine/platform/Settings.h"

namespace {

std::string Host(const char* key, const char* fallback) {
    std::string host = engine::Settings::GetString(key, fallback);
    // A host stored as empty text also gets the fallback.
    if (host.empty()) host = fallback;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

}  // namespace

std::string PrivacyPages::BootPageUrl() {
    return Host(SiteHostKey, DefaultSiteHost) + BootPagePath;
}

std::string PrivacyPages::ConsentPageUrl() {
    return Host(GameWebHostKey, DefaultGameWebHost) + ConsentPagePath;
}
