#pragma once
// Registers the templates of the level-end, explanation, congratulations, buy-lives
// and buy-props windows under "Prefabs/UI/Window/<kind>".
namespace ui_windows {
void RegisterWindowTemplates();
}
