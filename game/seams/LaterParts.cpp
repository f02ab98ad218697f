/*
 * Builds sprite paths: part "fame" at rung 2 gives "Art/Fame/fame_2".
 */
#include "game/seams/LaterParts.h"

namespace game_seams {

std::string UpgradeManager::GetUpgradeSprite(const std::string& part, int rung) {
    return "Art/Fame/" + part + "_" + std::to_string(rung);
}

}  // namespace game_seams
