#pragma once
// A headless UI world: one 1080 x 1920 canvas mapped 1:1 to a 1080 x 1920 screen, so
// canvas (0, 0) is screen (540, 960) and one unit is one pixel.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine::test {

class UiWorld : public ::testing::Test {
protected:
    void SetUp() override {
        World::SetCurrent(&world);
        Canvas::SetScreenSize(1080, 1920);
        canvasObject = world.CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        eventSystem = world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }

    // An image of `size` centred at canvas position `pos` under `parent` (default canvas).
    GameObject* MakeImage(const std::string& name, Vector2 pos, Vector2 size,
                          GameObject* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent ? parent : canvasObject);
        go->transform().localPosition = {pos.x, pos.y, 0};
        go->transform().sizeDelta = size;
        go->AddComponent<Image>();
        return go;
    }

    static Vector2 Screen(Vector2 canvasPos) { return {540 + canvasPos.x, 960 - canvasPos.y}; }

    void Click(Vector2 canvasPos) {
        EventSystem::InjectPointerDown(Screen(canvasPos));
        EventSystem::InjectPointerUp(Screen(canvasPos));
    }

    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* eventSystem = nullptr;
};

}  // namespace engine::test
