/*
 * Defines the shared published-record pointer, which starts out null.
 */
#include "config/GameConfigHelper.h"

namespace MorvikGames::Config {

std::shared_ptr<const IGameConfig> GameConfigHelper::_Instance;

}  // namespace MorvikGames::Config
