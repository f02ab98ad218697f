#pragma once
// The game configuration document: one record per user group plus the loader-hook
// switches. JSON keys are the field names; see the records for their own keys.
#include <vector>

#include "engine/core/Json.h"
#include "engine/platform/Random.h"

namespace MorvikGames::Config {

template <class T>
class GameConfigGroup {
public:
    std::vector<T> configs;           // one per user group; a usable document has one or more
    bool enableConfigLoader = false;  // ask the loader hook for a replacement document
    float configLoaderTimeout = 3;    // seconds the loader hook is given

    // The record for a stored label: the first record whose label equals it exactly;
    // otherwise one picked by weight with a fresh draw from 0 to 99. Null when the
    // document holds no record.
    const T* GetConfigByLabel(const std::string& label) const {
        for (const T& c : configs)
            if (c.getUserLabel() == label) return &c;
        if (configs.empty()) return nullptr;
        return GetConfigByDraw(engine::Random::Range(0, 100));
    }

    // Weighted pick for `draw` in 0..99: walking the records in order and adding up
    // their ratios, the first record whose running sum exceeds the draw; the first
    // record when the ratios never exceed it. Null when there is no record.
    const T* GetConfigByDraw(int draw) const {
        if (configs.empty()) return nullptr;
        long long sum = 0;  // wide: ratios come from a document and may be huge
        for (const T& c : configs) {
            sum += c.getLabelRatio();
            if (draw < sum) return &c;
        }
        return &configs.front();
    }
};

template <class T>
void to_json(nlohmann::json& j, const GameConfigGroup<T>& v) {
    j = nlohmann::json::object();
    j["configs"] = v.configs;
    j["enableConfigLoader"] = v.enableConfigLoader;
    j["configLoaderTimeout"] = v.configLoaderTimeout;
}

template <class T>
void from_json(const nlohmann::json& j, GameConfigGroup<T>& v) {
    if (!j.is_object()) throw engine::JsonError("GameConfigGroup is not a JSON object");
    engine::json_detail::ReadField(j, "configs", v.configs);
    engine::json_detail::ReadField(j, "enableConfigLoader", v.enableConfigLoader);
    engine::json_detail::ReadField(j, "configLoaderTimeout", v.configLoaderTimeout);
}

}  // namespace MorvikGames::Config
