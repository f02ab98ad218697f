/*
 * Keeps one table that ties a text size to its stored key, caption and scale, and uses it in both
 * directions. Set writes the key of a size; Current finds the entry for the stored key and returns
 * its size. The choice is not cached here, so Scale follows a Set at the next call.
 */
#include "support/TextSize.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace TextSize {

namespace {

struct Entry {
    Size size;
    std::string_view keyValue;
    std::string_view caption;
    float scale;
};

constexpr std::array<Entry, 3> kEntries = {{
    {Size::Standard, "standard", "标准", 1.0f},
    {Size::Large, "large", "大", 1.15f},
    {Size::ExtraLarge, "extra_large", "特大", 1.3f},
}};

const Entry& EntryOf(Size size) {
    for (const Entry& e : kEntries)
        if (e.size == size) return e;
    // A value outside the enum, such as one cast from an integer, gets the standard entry, so the
    // accessors have something to return.
    return kEntries[0];
}

}  // namespace

std::string_view KeyValue(Size size) {
    return EntryOf(size).keyValue;
}

std::string_view Caption(Size size) {
    return EntryOf(size).caption;
}

float ScaleOf(Size size) {
    return EntryOf(size).scale;
}

Size Current() {
    // A missing key leaves before the search, so a player who has not picked a size causes no
    // warning.
    if (!engine::Settings::HasKey(kKey)) return Size::Standard;
    const std::string stored = engine::Settings::GetString(kKey, "");
    for (const Entry& e : kEntries)
        if (e.keyValue == stored) return e.size;
    // Read on every window that opens: one warning per bad value is enough.
    static std::optional<std::string> warned;
    // An empty optional differs from any string, so even a stored "" is warned about once. A
    // different bad value warns again.
    if (warned != stored) {
        warned = stored;
        engine::Log::Warning(std::string("Settings \"") + kKey + "\" holds \"" + stored +
                             "\", not standard, large or extra_large: using the standard size");
    }
    return Size::Standard;
}

float Scale() {
    return ScaleOf(Current());
}

void Set(Size size) {
    engine::Settings::SetString(kKey, std::string(KeyValue(size)));
}

}  // namespace TextSize
