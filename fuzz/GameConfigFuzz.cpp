// The game configuration document, as the remote configuration service or the packed
// fallback delivers it: reads, writes back to the same record, and always yields a
// record for any draw once it holds one.
#include "config/GameConfigGroup.h"
#include "config/IdiomConfig.h"
#include "fuzz/JsonRoundTrip.h"

using Group = MorvikGames::Config::GameConfigGroup<MorvikGames::Config::IdiomConfig>;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto read = [](std::string_view text) { return engine::FromJson<Group>(text); };
    if (!fuzz::CheckJsonRoundTrip<Group>(fuzz::Text(data, size), read)) return 0;
    const Group group = read(fuzz::Text(data, size));
    if (group.configs.empty()) return 0;
    for (int draw = 0; draw < 100; draw += 7) FUZZ_CHECK(group.GetConfigByDraw(draw) != nullptr);
    return 0;
}
