#pragma once
// Addresses of the privacy pages. The hosts are settings (settings-store keys with
// these defaults) so a build or a tester can point them elsewhere; the paths are fixed.
#include <string>

struct PrivacyPages {
    static constexpr const char* SiteHostKey = "privacy_site_host";
    static constexpr const char* GameWebHostKey = "privacy_game_web_host";
    static constexpr const char* DefaultSiteHost = "https://www.morvikgames.com";
    static constexpr const char* DefaultGameWebHost = "https://game.morvikgames.com";
    static constexpr const char* BootPagePath = "/privacy/bimlet.html";
    static constexpr const char* ConsentPagePath =
        "/misc/privacy_policy/idiom_fendari_privacy.html";

    // The boot screen's page: the maker's web site.
    static std::string BootPageUrl();
    // The consent panel's page: the game server's web host.
    static std::string ConsentPageUrl();
};
