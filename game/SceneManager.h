#pragma once
// Switches between the home screen and the puzzle screen of the main scene.
#include <functional>

#include "engine/core/GameObject.h"
#include "game/GameScene.h"
#include "game/MainScene.h"

class SceneManager {
public:
    // The process's switcher; the main scene's set-up hands it the two screens. The
    // handles read as null once the scene is gone.
    static SceneManager* Instance();

    engine::Ref<engine::GameObject> homeScreen;
    engine::Ref<engine::GameObject> puzzleScreen;
    engine::Ref<MainScene> mainScene;
    engine::Ref<GameScene> gameScene;
    // The withdrawal marquee of the home screen (red envelopes sit above this layer;
    // the scene assembly fills these). Empty: skipped.
    std::function<void()> startMarquee;
    std::function<void()> stopMarquee;

    // Stops the marquee, shows the puzzle screen and starts it.
    void OpenFillGameScene();
    // Restarts the marquee when red envelopes are on, hides the puzzle screen and
    // re-enables the home screen's start button.
    void CloseFillGameScene();

    // Forgets the screens (scene unload, tests).
    void Clear();
};
