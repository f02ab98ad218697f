#pragma once
// The second, smaller translation facility: scene labels translated from the
// per-language JSON resource "Lang/<language>" ({"fontPath", "items": [{"key", "value"}]})
// with the language names from "Lang/name/<language>" (falling back to "Lang/name/en").
// The language name is the build configuration's, handed in by the game at start-up.
// Main thread.
#include <string>
#include <unordered_map>
#include <vector>

namespace MorvikGames::i18n {

struct LangNames {
    std::vector<std::string> names;
};

class Lang {
public:
    static Lang& Instance();
    // Sets the language and loads its resources (once per language).
    static void SetLanguage(const std::string& language);

    // The text for `key`, or the key itself when there is none.
    std::string translate(const std::string& key) const;
    const std::string& language() const { return _language; }

    std::unordered_map<std::string, std::string> localizedText;
    LangNames _langNames;
    std::string Font;  // the resource's fontPath

private:
    void Load();
    std::string _language = "cn";
};

}  // namespace MorvikGames::i18n
