/*
 * Builds a key-to-text table for one language from CSV text and fills in placeholders at lookup.
 * The first GetString calls LoadLocalization, which picks the language, reads the resource and
 * passes it to LoadFrom; that splits the lines and keeps one text column. A malformed line empties
 * the whole table, and lookups then give kNotFound.
 */
#include "support/i18n/LanguageLocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

namespace morvik {

LanguageLocalizationManager& LanguageLocalizationManager::Instance() {
    static LanguageLocalizationManager instance;
    return instance;
}

// The index selects the CSV column: Japanese gives 2, so its text is field 3, counting from 0. A
// language not listed gets 0, which is field 1.
int LanguageLocalizationManager::LanguageIndex() {
    using engine::Language;
    switch (engine::Application::SystemLanguage()) {
        case Language::Chinese:
        case Language::ChineseSimplified:
        case Language::ChineseTraditional:
            return 1;
        case Language::Japanese:
            return 2;
        case Language::Portuguese:
            return 3;
        case Language::Korean:
            return 4;
        default:
            return 0;
    }
}

std::string LanguageLocalizationManager::GetString(const std::string& key) {
    if (!loaded_) LoadLocalization();
    auto it = localization.find(key);
    if (it == localization.end()) return kNotFound;
    std::string text = it->second;
    // Without this test an empty substitute would delete the stars. The search resumes behind the
    // inserted text, so a substitute that itself contains "*" cannot loop forever.
    if (!starSubstitute.empty())
        for (size_t at = text.find('*'); at != std::string::npos;
             at = text.find('*', at + starSubstitute.size()))
            text.replace(at, 1, starSubstitute);
    return text;
}

std::string LanguageLocalizationManager::Format(const std::string& key, const std::string& value) {
    std::string text = GetString(key);
    // Runs after GetString has replaced the stars, so a "*" inside the value stays. Skipping past
    // the inserted value keeps a "{0}" in it from being replaced again.
    for (size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

void LanguageLocalizationManager::LoadLocalization() {
    // Set before the outcome is known, so a missing table is logged once and not at every
    // GetString. Calling LoadLocalization again retries.
    loaded_ = true;
    const int language = LanguageIndex();
    auto text = engine::Resources::LoadText(kResource);
    if (!text) {
        engine::Log::Error("localization table \"Localization\" not found");
        localization.clear();
        currentLanguage = language;
        engine::Settings::SetInt(kLanguageKey, language);
        return;
    }
    LoadFrom(*text, language);
}

bool LanguageLocalizationManager::LoadFrom(std::string_view text, int language) {
    loaded_ = true;
    currentLanguage = language;
    // Stored before parsing, so the language is recorded even when the table turns out malformed.
    engine::Settings::SetInt(kLanguageKey, language);
    localization.clear();
    size_t lineNo = 0;
    // With "<=" a text ending in a newline gives one last empty line, which is skipped. Without
    // that newline, start becomes size + 1 and the loop ends.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Lines are cut before quotes are looked at, so a quoted field cannot contain a line
        // break.
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Removes the rest of a CRLF ending, which would otherwise stick to the last column or
        // make a blank line look filled.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        auto fields = SplitCsvLine(line);
        // One field for the key plus columns 0 to language: for language 1 a row needs at least 3
        // fields.
        if (fields.size() < static_cast<size_t>(language) + 2) {
            engine::Log::Error("localization line " + std::to_string(lineNo) +
                               ": no text for language " + std::to_string(language));
            localization.clear();
            return false;
        }
        // emplace does not overwrite, so a repeated key is detected here instead of silently
        // replacing the first text.
        if (!localization.emplace(fields[0], fields[static_cast<size_t>(language) + 1]).second) {
            engine::Log::Error("localization line " + std::to_string(lineNo) + ": the key \"" +
                               fields[0] + "\" is listed twice");
            localization.clear();
            return false;
        }
    }
    return true;
}

// Returns at least one field, even for an empty line, so callers may read field 0. Empty fields
// are kept: "a,,b" gives three, and "a," gives "a" and an empty one.
std::vector<std::string> LanguageLocalizationManager::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (true) {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            // Quoted: commas belong to the field; a doubled quote stays doubled.
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += "\"\"";
                        i += 2;
                        continue;
                    }
                    // Text between the closing quote and the next comma is still added: "a,b"c
                    // becomes a,bc. A quote that is never closed takes the rest of the line.
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < line.size() && line[i] != ',') field += line[i++];
        } else {
            while (i < line.size() && line[i] != ',') field += line[i++];
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) break;
        ++i;  // the comma
    }
    return fields;
}

}  // namespace morvik
