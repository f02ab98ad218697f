#pragma once
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace MorvikGames::Config {

// A list of server base URLs; declared with the configuration, read by no flow.
struct ServerGroup {
    std::vector<std::string> urls;
};
ENGINE_JSON_RECORD(ServerGroup, urls)

}  // namespace MorvikGames::Config
