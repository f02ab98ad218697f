/*
 * Replaces the image's quad with triangles that share a centre vertex: rim points are laid down
 * first, then joined in order, and a last triangle closes the shape when it is whole.
 */
#include "ui/CircleImage.h"

#include <algorithm>
#include <cmath>

void CircleImage::OnPopulateMesh(engine::UiMesh& mesh, const engine::UiDrawContext& context) {
    BuildFan(mesh, LocalRect(), DrawColor(context));
}

void CircleImage::BuildFan(engine::UiMesh& mesh, engine::Rect rect, engine::Color color) const {
    if (rect.width <= 0 || rect.height <= 0) return;
    // Fewer than three steps is no circle, and a fill outside 0..1 is no part of one.
    const int s = std::max(3, segements);
    const float fill = std::clamp(fillPercent, 0.0f, 1.0f);
    const float r = rect.width * 0.5f;
    const engine::Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    auto vertex = [&](engine::Vector2 p) {
        // Position within the rectangle becomes 0..1, with v flipped so that the top edge maps to
        // 0.
        const engine::Vector2 uv{(p.x - rect.x) / rect.width, 1 - (p.y - rect.y) / rect.height};
        mesh.vertices.push_back({p, color, uv});
    };
    // Indices count from here, so the fan can be appended to a mesh that already has vertices.
    const int first = static_cast<int>(mesh.vertices.size());
    vertex(centre);
    // The box needs both ends of the half turn: 100 steps give 51 points, from the right round the
    // bottom to the left.
    const int m = IsTopRect ? s / 2 + 1 : static_cast<int>(fill * static_cast<float>(s));
    constexpr float kTurn = 6.28318530718f;
    for (int k = 0; k < m; ++k) {
        const float a = -kTurn * static_cast<float>(k) / static_cast<float>(s);
        vertex({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    int rim = m;
    if (IsTopRect) {
        vertex({centre.x - r, centre.y + r});
        vertex({centre.x + r, centre.y + r});
        rim += 2;
    }
    for (int i = 1; i < rim; ++i) mesh.AddTriangle(first, first + i, first + i + 1);
    // A full disc of 100 points gets 99 triangles from the loop and its last one here.
    const bool closed = fill >= 1 || IsTopRect;
    if (closed && rim > 1) mesh.AddTriangle(first, first + rim, first + 1);
}
