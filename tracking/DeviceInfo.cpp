#include "tracking/DeviceInfo.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "tracking/DeviceUtils.h"

namespace morvik {

DeviceInfo& DeviceInfo::Instance() {
    static DeviceInfo instance;
    return instance;
}

DeviceInfo::DeviceInfo()
    : DeviceType(engine::Application::DeviceModel()),
      DeviceVersion(engine::Application::OperatingSystem()),
      DeviceUDID(DeviceUtils::getDeviceUDID()),
      AppVersion(engine::Application::Version()) {
    // Made on first use by whoever asks: a native failure must not escape from there.
    try {
        DeviceIdfa = DeviceUtils::getDeviceIdfa();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("DeviceInfo: the Android ID cannot be read: ") + e.what());
    }
}

}  // namespace morvik
