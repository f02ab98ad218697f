/*
 * Pairs one text key with one text value as a JSON record.
 */
#pragma once
#include <string>

#include "engine/core/Json.h"

namespace MorvikGames::BuildTools::Config {

struct KeyValuePair {
    std::string key;
    std::string value;
};

ENGINE_JSON_RECORD(KeyValuePair, key, value)

}  // namespace MorvikGames::BuildTools::Config
