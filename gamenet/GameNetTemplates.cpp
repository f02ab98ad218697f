#include "gamenet/GameNetTemplates.h"

#include "engine/core/Resources.h"
#include "gamenet/WheelWindow.h"
#include "ui/UIManager.h"

namespace GameNet {

void RegisterWindowTemplates() {
    engine::Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::WheelWindow),
                                      &WheelWindow::Build);
}

}  // namespace GameNet
