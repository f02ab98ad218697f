#pragma once
// Device identifiers as the trackers and clients send them. Main thread.
#include <string>

namespace MorvikGames::Utils {

class DeviceUtils {
public:
    // The Android ID, sent everywhere under the name "idfa"; unlike GamePlugin's getter
    // it neither logs nor guards: a native failure reaches the caller.
    static std::string getDeviceIdfa();
    // The engine's device unique identifier.
    static std::string getDeviceUDID();
};

}  // namespace MorvikGames::Utils

namespace morvik {
using DeviceUtils = MorvikGames::Utils::DeviceUtils;
}
