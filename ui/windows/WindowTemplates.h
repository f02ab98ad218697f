#pragma once
// Registers the templates of the level-end, explanation, congratulations, buy-lives,
// buy-props, promotion, titles, ad-bubble and notebook windows under "Prefabs/UI/Window/<kind>".
namespace ui_windows {
void RegisterWindowTemplates();
}
