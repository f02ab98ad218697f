#pragma once
// The background music player. "music_enabled" (settings store) 1 = audible, 0 =
// stopped or muted. At creation it writes 1 under "sound_enabled" and
// "music_enabled" when they are missing; at the first frame it starts playing and
// switches to "BGM_Game", which begins 0.5 s later (scaled time). The music clips
// are set up in the scene as looping clips on `audioSource`. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class BackgroundMusic : public engine::Component {
public:
    static constexpr const char* kMusicEnabledKey = "music_enabled";
    static constexpr const char* kGameMusic = "BGM_Game";
    static constexpr float kSwitchDelay = 0.5f;  // seconds

    static inline engine::Ref<BackgroundMusic> instance;  // set at creation

    engine::Ref<engine::AudioSource> audioSource;               // this object's player when unset
    std::vector<std::shared_ptr<engine::AudioClip>> clipBacks;  // set up in the scene
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Stores 0 and stops the music.
    void Stop();
    // Stores 1, unmutes and plays the current clip from its start.
    void Continue();
    // Mutes when music is off; then, when a clip of that name exists, makes it current
    // and starts it after 0.5 s (still muted if music was switched off meanwhile).
    void SwitchMusic(const std::string& name);

    static bool MusicEnabled();

private:
    void CollectClips();
    engine::AudioSource* Source();
    engine::RoutineHandle pendingStart_;
};
