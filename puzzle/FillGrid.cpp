/*
 * Builds a tray tile and moves it between assigned and free. A click reaches the OnFill without
 * arguments, which passes the tile to onTapped; the other OnFill loads a blank's character. Rest
 * hides the tile for reuse, and loading does not show it again: the caller must activate it.
 */
#include "puzzle/FillGrid.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/i18n/ScriptLabel.h"

FillGrid* FillGrid::Create(engine::GameObject* parent) {
    engine::World& world = parent ? parent->world() : *engine::World::Current();
    engine::GameObject* root = world.CreateGameObject("FillGrid", parent);
    auto* face = root->AddComponent<engine::Image>();
    face->SetSprite("Art/Tile");
    engine::GameObject* label = world.CreateGameObject("word", root);
    auto* text = label->AddComponent<engine::Text>();
    text->color = engine::Color::Black();
    text->fontSize = 80;
    auto* button = root->AddComponent<engine::Button>();
    auto* tile = root->AddComponent<FillGrid>();
    tile->word = text;
    tile->wordScript = MorvikGames::i18n::ScriptLabel::AddTo(text);
    tile->fill = button;
    // Must follow the assignment of fill, since WireClick returns early without a button.
    tile->WireClick();
    return tile;
}

void FillGrid::WireClick() {
    if (!fill) return;
    // Dropping the stored listener first keeps repeated wiring from running OnFill twice per tap.
    fill->onClick.RemoveListener(clickListener_);
    clickListener_ = fill->onClick.AddListener([this] { OnFill(); });
}

void FillGrid::OnFill(int id_, const std::string& text, const std::string& traditional) {
    id = id_;
    isUsed = true;
    wordChar = text;
    wordCharTraditional = traditional;
    if (wordScript)
        wordScript->Show(text, traditional);
    else if (word)
        word->text = text;
}

void FillGrid::OnFill() {
    if (onTapped) onTapped(*this);
}

void FillGrid::Rest() {
    // onTapped is kept, so a reused tile needs no new handler.
    id = 0;
    if (wordScript)
        wordScript->Clear();
    else if (word)
        word->text.clear();
    isUsed = false;
    gameObject()->SetActive(false);
}
