#pragma once
// An optional source of a replacement configuration document, asked after the main
// document has been parsed when that document enables it.
#include <string>

#include "engine/core/Routine.h"

namespace MorvikGames::Config {

class ThirdPartyConfigLoader {
public:
    virtual ~ThirdPartyConfigLoader() = default;
    // The document text obtained by the last loadConfig (may be empty).
    virtual std::string getConfig() = 0;
    // Obtains a document across frames. `defaultConfig` is the text already parsed;
    // `timeout` is the time in seconds (real time) it may take: the manager stops the
    // routine when it runs longer and then reads getConfig().
    virtual engine::Routine loadConfig(std::string defaultConfig, float timeout) = 0;
};

}  // namespace MorvikGames::Config
