/*
 * Loads the label texts, font path and language names of one language into a single shared object,
 * and answers lookups from it. Instance loads the default language on first use, so a first
 * SetLanguage with another name loads twice.
 */
#include "support/i18n/Lang.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace MorvikGames::i18n {

Lang& Lang::Instance() {
    // Load runs inside this initialisation, so it must not call Instance itself.
    static Lang instance = [] {
        Lang lang;
        lang.Load();
        return lang;
    }();
    return instance;
}

void Lang::SetLanguage(const std::string& language) {
    Lang& lang = Instance();
    if (lang._language == language) return;
    // Set before Load, which builds the resource paths from it.
    lang._language = language;
    lang.Load();
}

std::string Lang::translate(const std::string& key) const {
    auto it = localizedText.find(key);
    return it == localizedText.end() ? key : it->second;
}

void Lang::Load() {
    localizedText.clear();
    _langNames = {};
    Font.clear();
    try {
        // A missing resource is not logged: the table stays empty and translate returns the keys.
        if (auto text = engine::Resources::LoadText("Lang/" + _language)) {
            const auto j = nlohmann::json::parse(*text);
            Font = j.value("fontPath", std::string());
            for (const auto& item : j.value("items", nlohmann::json::array()))
                localizedText[item.at("key").get<std::string>()] =
                    item.at("value").get<std::string>();
        }
        auto names = engine::Resources::LoadText("Lang/name/" + _language);
        if (!names) names = engine::Resources::LoadText("Lang/name/en");
        if (names)
            _langNames.names =
                nlohmann::json::parse(*names).value("names", std::vector<std::string>{});
    } catch (const std::exception& e) {
        engine::Log::Error("Lang/" + _language + ": " + e.what());
        // A parse error in the texts or the names ends here. Clearing avoids a half-filled table.
        localizedText.clear();
    }
}

}  // namespace MorvikGames::i18n
