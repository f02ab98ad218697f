#pragma once
// The install-tracking service started on demand, reached through a small interface
// of ours. A second start is logged and ignored. Main thread.
#include <string>

namespace MorvikGames::Tracking {

class TrackingIOSdk {
public:
    virtual ~TrackingIOSdk() = default;
    virtual void Start(const std::string& appKey, const std::string& channelId) = 0;
};

}  // namespace MorvikGames::Tracking
