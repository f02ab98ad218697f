#pragma once
// Stand-in for the tracking fan-out until it is built. With no tracker registered and
// no analytics SDK started, an event only produces the fan-out's log line:
//   "+++++++++++++++++++++trackEvent:" + name + ", jsonParams:" + parameters as JSON
// Remove once the real DataTrackingManager exists.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace tracking_seams {

class DataTrackingManager {
public:
    using Params = std::map<std::string, std::string>;
    static DataTrackingManager* Instance() {
        static DataTrackingManager instance;
        return &instance;
    }
    void trackEvent(const std::string& eventName, const std::optional<Params>& parameters,
                    const std::optional<Params>& /*atadInfoParameters*/) {
        std::string json;
        if (parameters) json = nlohmann::json(*parameters).dump();
        engine::Log::Info("+++++++++++++++++++++trackEvent:" + eventName + ", jsonParams:" + json);
    }
    // Manual start of the second attribution service; with no SDK only a log line.
    void trackingIOManualInit() { engine::Log::Info("trackingIOManualInit"); }
};

}  // namespace tracking_seams

using DataTrackingManager = tracking_seams::DataTrackingManager;
