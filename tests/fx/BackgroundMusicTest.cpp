/*
 * Plays background music against the fixture's audio and stored settings, and checks when a clip
 * starts, which one is current and whether it can be heard. Time moves only through Run, so the
 * half-second delay before a start can be checked from both sides. The on/off switches live in
 * Settings, shared by the music and the settings popup.
 */
#include <gtest/gtest.h>

#include "FxFixture.h"
#include "engine/core/GameObject.h"
#include "fx/BackgroundMusic.h"
#include "fx/SettingPopup.h"

namespace {

class BackgroundMusicTest : public fxtest::FxFixture {
protected:
    // Built inactive so the clips are in place before it wakes, as a scene does.
    BackgroundMusic* MakeMusic() {
        engine::GameObject* object = world.CreateGameObject("Music");
        object->SetActive(false);
        auto* source = object->AddComponent<engine::AudioSource>();
        source->loop = true;
        auto* music = object->AddComponent<BackgroundMusic>();
        music->audioSource = source;
        // The first clip is longer than any run here, so its play time does not wrap round.
        music->clipBacks = {Clip("BGM_Game", 30.0f), Clip("BGM_Other", 20.0f)};
        object->SetActive(true);
        return music;
    }
    // Needs the audioSource that MakeMusic sets, as the result is dereferenced unchecked.
    engine::AudioSource& Source(BackgroundMusic* music) { return *music->audioSource.Get(); }
};

TEST_F(BackgroundMusicTest, CreationWritesMissingSwitchesOnAndKeepsStoredOnes) {
    engine::Settings::SetInt("music_enabled", 0);
    MakeMusic();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::Settings::GetInt("sound_enabled", -1), 1);
    EXPECT_EQ(engine::Settings::GetInt("music_enabled", -1), 0);
}

TEST_F(BackgroundMusicTest, GameMusicStartsHalfASecondAfterTheFirstFrame) {
    BackgroundMusic* music = MakeMusic();
    Run(0.01f);
    EXPECT_EQ(Source(music).clip->name(), "BGM_Game");
    EXPECT_EQ(audio->Plays("BGM_Game"), 0);
    // 0.46 s in total is still short of the delay; the next run brings it to 0.56 s.
    Run(0.45f);
    EXPECT_EQ(audio->Plays("BGM_Game"), 0);
    Run(0.1f);
    EXPECT_EQ(audio->Plays("BGM_Game"), 1);
    EXPECT_TRUE(Source(music).isPlaying());
    EXPECT_FALSE(Source(music).mute());
}

TEST_F(BackgroundMusicTest, MusicSwitchedOffStartsMuted) {
    engine::Settings::SetInt("music_enabled", 0);
    BackgroundMusic* music = MakeMusic();
    Run(0.6f);
    EXPECT_TRUE(Source(music).mute());
}

TEST_F(BackgroundMusicTest, SwitchingToAMissingClipKeepsTheCurrentOne) {
    BackgroundMusic* music = MakeMusic();
    Run(0.6f);
    music->SwitchMusic("BGM_None");
    // Runs past the half-second delay, so a switch that wrongly took effect would show.
    Run(0.6f);
    EXPECT_EQ(Source(music).clip->name(), "BGM_Game");
    music->SwitchMusic("BGM_Other");
    Run(0.6f);
    EXPECT_EQ(Source(music).clip->name(), "BGM_Other");
    EXPECT_TRUE(Source(music).isPlaying());
}

TEST_F(BackgroundMusicTest, StoppingBeforeTheDelayedStartKeepsTheMusicSilent) {
    BackgroundMusic* music = MakeMusic();
    Run(0.2f);
    music->Stop();
    Run(0.5f);
    EXPECT_EQ(engine::Settings::GetInt("music_enabled", -1), 0);
    // Either way of being silent will do: not playing, or playing muted.
    EXPECT_TRUE(!Source(music).isPlaying() || Source(music).mute());
}

TEST_F(BackgroundMusicTest, MusicButtonTwiceRestartsTheClipFromItsStart) {
    BackgroundMusic* music = MakeMusic();
    engine::GameObject* popupObject = world.CreateGameObject("Popup");
    auto* popup = popupObject->AddComponent<SettingPopup>();
    Run(5.0f);
    // Five seconds less the delay leaves about 4.5 s played, far enough from 0 to make the restart
    // visible.
    ASSERT_GT(Source(music).time(), 4.0f);

    popup->OnMusicButtonPressed();
    EXPECT_EQ(engine::Settings::GetInt("music_enabled", -1), 0);
    EXPECT_FALSE(Source(music).isPlaying());
    Run(1.0f);
    popup->OnMusicButtonPressed();
    EXPECT_EQ(engine::Settings::GetInt("music_enabled", -1), 1);
    EXPECT_TRUE(Source(music).isPlaying());
    EXPECT_FALSE(Source(music).mute());
    // No time has run since the press, so a restarted clip stands at exactly 0, while a resumed
    // one would be past 4 s.
    EXPECT_FLOAT_EQ(Source(music).time(), 0);
    EXPECT_EQ(audio->voices.back().clip, "BGM_Game");
}

}  // namespace
