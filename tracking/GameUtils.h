#pragma once
// Small helpers shared by the trackers and the server clients. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/InstallationId.h"

namespace MorvikGames::Utils {

// Record types by name, for reading server replies: a fixed table each client fills
// with its reply records (full dotted name, factory).
template <class Base>
class ClassTable {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    void Add(std::string fullName, Factory factory) {
        entries_.push_back({std::move(fullName), std::move(factory)});
    }
    // The entry whose full name is `typeName`; else the first added whose simple name
    // (after the last ".") is `typeName`; else null.
    const Factory* Find(const std::string& typeName) const {
        for (const auto& e : entries_)
            if (e.first == typeName) return &e.second;
        for (const auto& e : entries_) {
            const size_t dot = e.first.rfind('.');
            if ((dot == std::string::npos ? e.first : e.first.substr(dot + 1)) == typeName)
                return &e.second;
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, Factory>> entries_;
};

class GameUtils {
public:
    static constexpr const char* AccountKey = "morvik_account";
    static constexpr const char* UserLabelKey = "userLabel";

    // The installation id (shared with the red-envelope link).
    static std::string GetUDID() { return support::InstallationId::Get(); }
    // The Android ID; else the stored account; else a new 32-digit hex id, stored.
    static std::string GetAccount();
    static std::string GetUserLabel();
    static std::int64_t CurrentTimeMillis() { return support::InstallationId::CurrentTimeMillis(); }

    // {"k": "v","k2": "v2"}: pairs in the map's order, texts inserted as they are (no
    // escaping). For log lines only.
    template <class Map>
    static std::string DictionaryToJson(const Map& dict) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, value] : dict) {
            if (!first) out += ",";
            first = false;
            out += "\"" + key + "\": \"" + value + "\"";
        }
        return out + "}";
    }

    // means Capitalize: the first character upper-cased (ASCII), the rest unchanged.
    static std::string Capitialize(const std::string& s);

    // The factory `table` holds for `typeName`, or null.
    template <class Base>
    static const typename ClassTable<Base>::Factory* GetClassByName(const ClassTable<Base>& table,
                                                                    const std::string& typeName) {
        return table.Find(typeName);
    }
};

}  // namespace MorvikGames::Utils
