#pragma once
// Internal: the one walk over the UI trees shared by drawing and hit-testing, so both
// agree on order, masks and groups.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class World;

struct UiVisit {
    const Canvas* canvas = nullptr;
    float alpha = 1;             // product of group alphas
    bool blocksRaycasts = true;  // every group above allows hits
    std::optional<Rect> clip;    // intersection of RectMasks above, world units
};

// Root canvases (not nested in another canvas) in draw order.
std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world);

// Calls `onGraphic` for each enabled graphic of each active object under `canvas`, in
// draw order. `onClipChange` (optional) is called whenever the clip changes.
void VisitGraphics(const Canvas& canvas,
                   const std::function<void(Graphic&, const UiVisit&)>& onGraphic,
                   const std::function<void(const UiVisit&)>& onClipChange = {},
                   bool skipTransparent = false);

}  // namespace engine
