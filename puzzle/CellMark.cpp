/*
 * Turns a cell's state into up to two stacked pictures. LookFor picks the art, Show stores that
 * look and applies it to each layer, and Hide clears the stored look and switches both layers off.
 * Showing and hiding skip a missing layer, so an unbuilt mark draws nothing.
 */
#include "puzzle/CellMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace {

void ShowLayer(engine::Image* layer, std::string_view art, engine::Vector2 size) {
    if (!layer) return;
    layer->transform().sizeDelta = size;
    // Empty art only disables the layer; its old sprite stays set until other art replaces it.
    if (art.empty()) {
        layer->SetEnabled(false);
        return;
    }
    layer->SetSprite(art);
    layer->SetEnabled(true);
}

}  // namespace

CellMark::Look CellMark::LookFor(GridState state, bool wrongTileKept) {
    switch (state) {
        case GridState::Static:
            return {};
        case GridState::Alternative:
            return {kBlankArt, {}};
        case GridState::Selection:
            // With a kept wrong tile both layers show; otherwise the empty path leaves the badge
            // off.
            return {kCurrentArt, wrongTileKept ? kWrongArt : ""};
        case GridState::WaitInspection:
            return {{}, kPlacedArt};
        case GridState::Fail:
            return {{}, kWrongArt};
        case GridState::Success:
            return {{}, kSolvedArt};
    }
    return {};
}

CellMark* CellMark::Create(engine::GameObject* cell) {
    engine::World& world = cell->world();
    engine::GameObject* root = world.CreateGameObject("mark", cell);
    auto* mark = root->AddComponent<CellMark>();
    mark->outline = root->AddComponent<engine::Image>();
    // Neither layer takes raycasts, so the mark does not catch taps meant for the cell.
    mark->outline->raycastTarget = false;
    mark->badge = world.CreateGameObject("badge", root)->AddComponent<engine::Image>();
    mark->badge->raycastTarget = false;
    mark->Hide();
    return mark;
}

void CellMark::Show(GridState state, bool wrongTileKept) {
    shown_ = LookFor(state, wrongTileKept);
    // The cell sizes its direct children; the badge layer follows the mark's size.
    const engine::Vector2 size = transform().sizeDelta;
    ShowLayer(outline, shown_.outline, size);
    ShowLayer(badge, shown_.badge, size);
}

void CellMark::Hide() {
    shown_ = {};
    if (outline) outline->SetEnabled(false);
    if (badge) badge->SetEnabled(false);
}
