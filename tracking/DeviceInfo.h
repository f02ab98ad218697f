#pragma once
// What the red-envelope client knows of the device, read once when first used.
#include <string>

namespace morvik {

class DeviceInfo {
public:
    static DeviceInfo& Instance();

    std::string Device = "android";
    std::string DeviceType;     // device model
    std::string DeviceVersion;  // operating-system text
    std::string DeviceUDID;     // the engine's device unique identifier
    std::string DeviceIdfa;     // the Android ID; "" when it cannot be read
    std::string AppVersion;

private:
    DeviceInfo();
};

}  // namespace morvik
