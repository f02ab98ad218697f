#pragma once
// The installation id every client sends as its device id: made once, on first use,
// as a random UUID, "-" and the current time in milliseconds, and kept in the settings
// store for the life of the installation. Main thread (settings store).
#include <cstdint>
#include <string>

namespace support {

class InstallationId {
public:
    static constexpr const char* SettingsKey = "__CommonUtils_UDID___";

    // The stored id, or a new one (stored) when there is none.
    static std::string Get();
    // Whole milliseconds from 1970-01-01 00:00:00 UTC to now, truncated.
    static std::int64_t CurrentTimeMillis();
};

}  // namespace support
