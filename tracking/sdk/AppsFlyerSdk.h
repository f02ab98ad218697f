#pragma once
// The attribution service, reached through a small interface of ours. A second start
// is logged and ignored. Main thread.
#include <map>
#include <optional>
#include <string>

namespace MorvikGames::Tracking {

class AppsFlyerSdk {
public:
    virtual ~AppsFlyerSdk() = default;
    virtual void SetDevKey(const std::string& devKey) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    // `callbackObjectName` names the object that receives the service's callbacks.
    virtual void Start(const std::string& callbackObjectName) = 0;
    virtual void TrackRichEvent(
        const std::string& eventName,
        const std::optional<std::map<std::string, std::string>>& parameters) = 0;
};

}  // namespace MorvikGames::Tracking
