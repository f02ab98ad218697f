#pragma once
// The titles ladder: every title with the level that unlocks it, the reached ones, the
// next one and the locked ones told apart, scrolled to the player's rung.
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "ui/WindowBase.h"

namespace engine {
class Button;
}
namespace Tools::UI {
class UIScrollControl;
}

class FameWindow : public WindowBase {
public:
    static constexpr float kRowHeight = 150;

    engine::Button* closeBtn = nullptr;
    engine::Resources::PrefabFactory ItemPrefab;
    Tools::UI::UIScrollControl* shopSv = nullptr;
    int gradeId = 0;
    std::string name = "character_head";

    void OnInit() override;
    void OnShow() override;
    void OnShow(UIEventData* data) override;

    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);

private:
    void FillRow(int index, engine::GameObject* row);
};
