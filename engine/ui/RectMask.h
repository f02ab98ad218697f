#pragma once
// Clips drawing and pointer hits of the object's descendants to its (axis-aligned)
// rectangle. Nested masks intersect.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
