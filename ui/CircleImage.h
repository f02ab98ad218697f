#pragma once
// An image drawn as a disc (or a part of one, or a rounded-bottom box): the quad is
// replaced by a triangle fan around the centre, radius half the width, the sprite
// mapped over the rectangle. Used for round avatars and round progress.
#include "engine/ui/Image.h"

class CircleImage : public engine::Image {
public:
    int segements = 100;     // rim steps of a full turn (at least 3)
    float fillPercent = 1;   // part of the turn drawn, clockwise from the right (0..1)
    bool IsTopRect = false;  // the lower half circle with the square top above it

    void OnPopulateMesh(engine::UiMesh& mesh, const engine::UiDrawContext& context) override;
    // The fan in `rect` (local units), exposed for tests.
    void BuildFan(engine::UiMesh& mesh, engine::Rect rect, engine::Color color) const;
};
