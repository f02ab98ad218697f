#pragma once
// Registers the templates of the lucky-wheel and ranking windows under
// "Prefabs/UI/Window/<kind>".
namespace GameNet {
void RegisterWindowTemplates();
}
