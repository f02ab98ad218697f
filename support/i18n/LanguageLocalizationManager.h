#pragma once
// Texts the red-envelope screens build in code, from the packed table "Localization":
// CSV, one row per key, field 0 the key and field 1 + language index the text. The
// language index comes from the device's system language and is stored under
// "currentLanguage" each time the table loads. Main thread.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morvik {

class LanguageLocalizationManager {
public:
    static constexpr const char* kResource = "Localization";
    static constexpr const char* kLanguageKey = "currentLanguage";
    static constexpr const char* kNotFound = "String not found!";
    static constexpr int kLanguages = 5;  // other, Chinese, Japanese, Portuguese, Korean

    static LanguageLocalizationManager& Instance();

    // The text for `key` in the current language ("String not found!" when absent),
    // every "*" replaced by `starSubstitute`. Loads the table on first use.
    std::string GetString(const std::string& key);
    // GetString(key) with "{0}" replaced by `value`.
    std::string Format(const std::string& key, const std::string& value);
    // (Re)builds the table from the resource; a malformed table is logged as an error
    // and leaves the table empty.
    void LoadLocalization();
    // Builds the table from `text` for `language`; false (logged) when malformed.
    bool LoadFrom(std::string_view text, int language);
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    // The language index of the device's system language.
    static int LanguageIndex();

    // A deployment value: what "*" in a text stands for. Empty: "*" stays.
    std::string starSubstitute;
    int currentLanguage = 0;

private:
    std::unordered_map<std::string, std::string> localization;
    bool loaded_ = false;
};

}  // namespace morvik
