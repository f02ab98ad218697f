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
    // Screen switches for the features above this layer (the withdrawal marquee, the
    // red-envelope buttons), filled by the scene assembly. Empty: skipped.
    std::function<void()> levelOpened;
    std::function<void()> homeReturned;

    // Tells levelOpened, shows the puzzle screen and starts it.
    void OpenFillGameScene();
    // Tells homeReturned, shows the home screen again, hides the puzzle screen and
    // re-enables the home screen's start button.
    void CloseFillGameScene();
    // Called when the puzzle screen's slide-in has ended: the home screen lies wholly
    // under it then, so it is hidden rather than drawn (and hit-tested) every frame.
    void HideHomeScreen();

    // Forgets the screens (scene unload, tests).
    void Clear();
};
