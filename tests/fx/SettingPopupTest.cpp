#include <gtest/gtest.h>

#include "FxFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "fx/SettingPopup.h"

namespace {

class SettingPopupTest : public fxtest::FxFixture {
protected:
    void SetUp() override {
        SettingPopup::RegisterPrefab();
        root = engine::Resources::Instantiate(SettingPopup::kPrefabPath);
        ASSERT_NE(root, nullptr);
        popup = root->GetComponent<SettingPopup>();
        ASSERT_NE(popup, nullptr);
        // Pictures of our own, so open and closed can be told apart without art files.
        popup->openBGM = Sprite("musicOn");
        popup->closeBGM = Sprite("musicOff");
        popup->openSound = Sprite("soundOn");
        popup->closeSound = Sprite("soundOff");
    }
    static std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
        return std::make_shared<engine::Sprite>("Art/" + name, engine::Vector2{100, 100});
    }
    std::string Picture(engine::Button* button) {
        auto sprite = button->GetComponent<engine::Image>()->sprite;
        return sprite ? sprite->name() : "";
    }

    engine::GameObject* root = nullptr;
    SettingPopup* popup = nullptr;
};

TEST_F(SettingPopupTest, FirstFrameShowsThePictureForEachStoredSwitch) {
    engine::Settings::SetInt("sound_enabled", 0);
    engine::Settings::SetInt("music_enabled", 1);
    Run(0.01f);
    EXPECT_EQ(Picture(popup->SoundBtn.Get()), "soundOff");
    EXPECT_EQ(Picture(popup->MusicBtn.Get()), "musicOn");
}

TEST_F(SettingPopupTest, SoundButtonFlipsTheStoredSwitchAndItsPicture) {
    Run(0.01f);
    EXPECT_EQ(Picture(popup->SoundBtn.Get()), "soundOn");  // missing reads as on
    popup->SoundBtn->Press();
    EXPECT_EQ(engine::Settings::GetInt("sound_enabled", -1), 0);
    EXPECT_EQ(Picture(popup->SoundBtn.Get()), "soundOff");
    popup->SoundBtn->Press();
    EXPECT_EQ(engine::Settings::GetInt("sound_enabled", -1), 1);
    EXPECT_EQ(Picture(popup->SoundBtn.Get()), "soundOn");
}

TEST_F(SettingPopupTest, MusicButtonWorksWithoutAMusicPlayer) {
    Run(0.01f);
    popup->MusicBtn->Press();
    EXPECT_EQ(engine::Settings::GetInt("music_enabled", -1), 0);
    EXPECT_EQ(Picture(popup->MusicBtn.Get()), "musicOff");
    popup->MusicBtn->Press();
    EXPECT_EQ(engine::Settings::GetInt("music_enabled", -1), 1);
    EXPECT_EQ(Picture(popup->MusicBtn.Get()), "musicOn");
}

TEST_F(SettingPopupTest, CloseButtonHidesThePopupWithBigEnoughTargets) {
    Run(0.01f);
    for (engine::Button* b :
         {popup->SoundBtn.Get(), popup->MusicBtn.Get(), popup->CloseBtn.Get()}) {
        EXPECT_GE(b->transform().sizeDelta.x, 120);
        EXPECT_GE(b->transform().sizeDelta.y, 120);
    }
    popup->CloseBtn->Press();
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
