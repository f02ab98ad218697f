/*
 * Ties the wheel and ranking window kinds to their Build functions, stored as prefabs under the
 * path UIManager gives for each kind, so both can be built by path.
 */
#include "gamenet/GameNetTemplates.h"

#include "engine/core/Resources.h"
#include "gamenet/RankWindow.h"
#include "gamenet/WheelWindow.h"
#include "ui/UIManager.h"

namespace GameNet {

void RegisterWindowTemplates() {
    engine::Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::WheelWindow),
                                      &WheelWindow::Build);
    engine::Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::RankWindow),
                                      &RankWindow::Build);
}

}  // namespace GameNet
