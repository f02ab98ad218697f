/*
 * Ties window kinds to the functions that build them: each kind is turned into a resource path by
 * UIManager::TemplatePath, and that path is registered with Resources alongside the window class's
 * Build function.
 */
#include "ui/windows/WindowTemplates.h"

#include "engine/core/Resources.h"
#include "ui/UIManager.h"
#include "ui/windows/AdBubbleWindow.h"
#include "ui/windows/BuyLivesWindow.h"
#include "ui/windows/BuyPropsWindow.h"
#include "ui/windows/CongratulationsWindow.h"
#include "ui/windows/ExplainWindow.h"
#include "ui/windows/FameWindow.h"
#include "ui/windows/GameEndWindow.h"
#include "ui/windows/NotebookWindow.h"
#include "ui/windows/UpgradeWindow.h"

namespace ui_windows {

// Build is handed over by address and not called here, so the function itself creates no window.
// No call uses another's result, and nothing is returned to the caller.
void RegisterWindowTemplates() {
    using engine::Resources;
    // The key comes from TemplatePath instead of a literal, so a change to the path scheme there
    // carries over to these registrations without edits here.
    Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::GameEndWindow),
                              &GameEndWindow::Build);
    Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::ExplainWindow),
                              &ExplainWindow::Build);
    Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::CongratulationsWindow),
                              &CongratulationsWindow::Build);
    Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::BuyLivesWindow),
                              &BuyLivesWindow::Build);
    Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::BuyPropsWindow),
                              &BuyPropsWindow::Build);
    Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::UpgradeWindow),
                              &UpgradeWindow::Build);
    Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::FameWindow), &FameWindow::Build);
    Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::AdBubbleWindow),
                              &AdBubbleWindow::Build);
    // The kind and the builder are paired by hand on each entry, so keep the two names matching
    // when adding or copying one. The class's header must also be included above, because taking
    // the address of Build needs the full class definition.
    Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::NotebookWindow),
                              &NotebookWindow::Build);
}

}  // namespace ui_windows
