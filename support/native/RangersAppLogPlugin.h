#pragma once
// The native analytics plugin started by the tracking fan-out. Main thread; calls may
// throw NativeException.
#include <string>

namespace support::native {

class RangersAppLogPlugin {
public:
    virtual ~RangersAppLogPlugin() = default;
    virtual void Init(const std::string& appId, const std::string& channel) = 0;
    virtual void setEnableLog(bool enable) = 0;
    virtual void setEnablePlay(bool enable) = 0;
};

}  // namespace support::native
