#pragma once
// A tracker the tracking fan-out hands every event to. Either map may be absent.
#include <map>
#include <optional>
#include <string>

namespace MorvikGames::Tracking {

class DataTracker {
public:
    using Params = std::map<std::string, std::string>;

    virtual ~DataTracker() = default;
    virtual void init(const std::string& parameters) = 0;
    virtual void trackEvent(const std::string& eventName, const std::string& label,
                            const std::optional<Params>& parameters,
                            const std::optional<Params>& atadInfoParameters) = 0;
    virtual void trackLevel(const std::string& type, const std::string& level) = 0;
};

}  // namespace MorvikGames::Tracking
