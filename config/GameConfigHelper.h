#pragma once
// Publishes the configuration record once it came from the remote store, so that
// parts acting on switches (tracking, error reports) only follow remote values.
#include <memory>
#include <typeinfo>

#include "config/IGameConfig.h"

namespace MorvikGames::Config {

class GameConfigHelper {
public:
    static std::shared_ptr<const IGameConfig> _Instance;

    static void SetGameConfig(std::shared_ptr<const IGameConfig> config) {
        _Instance = std::move(config);
    }
    static bool IsRemoteConfigLoaded() { return _Instance != nullptr; }

    // The published record as T; null when none is published. Throws std::bad_cast
    // when the published record is of another type.
    template <class T>
    static std::shared_ptr<const T> GetRemoteConfig() {
        if (!_Instance) return nullptr;
        auto typed = std::dynamic_pointer_cast<const T>(_Instance);
        if (!typed) throw std::bad_cast();
        return typed;
    }

    // The configuration manager's current record for T (defaults until one is parsed).
    template <class T>
    static std::shared_ptr<const T> GetConfig();
};

}  // namespace MorvikGames::Config

#include "config/ConfigManager.h"
