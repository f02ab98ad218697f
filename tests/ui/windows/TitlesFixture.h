#pragma once
// The main scene with a short title ladder and three pictures per character part (the
// fixture content has neither).
#include <memory>
#include <string>
#include <vector>

#include "config/GameplayConstants.h"
#include "engine/ui/Sprite.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/UpgradeManager.h"

namespace titles_test {

class TitlesFixture : public game_test::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        titles = UpgradeManager::Instance();
        ASSERT_NE(titles, nullptr);
        SetLadder({0, 10, 30});
        for (auto* list : {&titles->character_head, &titles->character_body, &titles->fame})
            for (int rung = 0; rung < 3; ++rung)
                list->push_back(std::make_shared<engine::Sprite>(
                    "Art/Rung_" + std::to_string(rung), engine::Vector2{100.0f + rung, 80}));
        titles->IndexSprites();
    }
    void TearDown() override {
        MainSceneFixture::TearDown();
        GameplayConstants::FamesNum = 33;
    }

    // Rungs reached at these completed-level counts, titled "t1", "t2", ...
    void SetLadder(const std::vector<int>& levels) {
        titles->FameObjects.clear();
        for (size_t i = 0; i < levels.size(); ++i) {
            FameObject row;
            row.id = static_cast<int>(i) + 1;
            row.fame = "t" + std::to_string(i + 1);
            row.levelId = levels[i];
            titles->FameObjects.push_back(row);
        }
        GameplayConstants::FamesNum = static_cast<int>(levels.size());
    }

    UpgradeManager* titles = nullptr;
};

}  // namespace titles_test
