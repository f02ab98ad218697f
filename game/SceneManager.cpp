#include "game/SceneManager.h"

#include "engine/core/GameObject.h"
#include "game/GameScene.h"
#include "game/MainScene.h"
#include "game/seams/LaterParts.h"
#include "config/GameplayConstants.h"

SceneManager* SceneManager::Instance() {
    static SceneManager instance;
    return &instance;
}

void SceneManager::OpenFillGameScene() {
    game_seams::PaoMaDengManager::StopShowTips();
    if (puzzleScreen) puzzleScreen->SetActive(true);
    if (GameScene* scene = gameScene.Get()) scene->Init();
}

void SceneManager::CloseFillGameScene() {
    if (GameplayConstants::isOpenRedEnvelope) game_seams::PaoMaDengManager::StartShowTips();
    if (puzzleScreen) puzzleScreen->SetActive(false);
    if (MainScene* scene = mainScene.Get()) scene->Show();
}

void SceneManager::Clear() {
    *this = SceneManager();
}
