#pragma once
// The scrolling list the list windows share: a masked view that takes drags anywhere
// in it, its content, a slim scroll bar beside it and the recycled-row control.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Tools::UI {
class UIScrollControl;
}

namespace widgets {

// The list at `pos` of `size`, its scroll bar at `barPos` (as tall as the list).
Tools::UI::UIScrollControl* ScrollList(engine::GameObject* parent, std::string name,
                                       engine::Vector2 pos, engine::Vector2 size,
                                       engine::Vector2 barPos);

}  // namespace widgets
