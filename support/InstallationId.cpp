#include "support/InstallationId.h"

#include <chrono>

#include "engine/platform/Settings.h"
#include "engine/platform/Uuid.h"

namespace support {

std::string InstallationId::Get() {
    // An empty stored value is no id: the header would go out blank.
    std::string stored = engine::Settings::GetString(SettingsKey);
    if (!stored.empty()) return stored;
    std::string id = engine::Uuid::NewGuid() + "-" + std::to_string(CurrentTimeMillis());
    engine::Settings::SetString(SettingsKey, id);
    return id;
}

std::int64_t InstallationId::CurrentTimeMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace support
