/*
 * Keeps a music player in step with the stored music switch. Awake registers the instance and
 * fills in missing settings; Start begins playback and asks SwitchMusic for the game track.
 * SwitchMusic swaps the clip at once but leaves its Play to a single pending routine. Stop and
 * Continue write the switch as well as drive the source, so later MusicEnabled checks follow them.
 */
#include "fx/BackgroundMusic.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "fx/SoundManager.h"

bool BackgroundMusic::MusicEnabled() {
    return engine::Settings::GetInt(kMusicEnabledKey, 1) == 1;
}

void BackgroundMusic::Awake() {
    instance = this;
    for (const char* key : {SoundManager::kSoundEnabledKey, kMusicEnabledKey})
        if (!engine::Settings::HasKey(key)) engine::Settings::SetInt(key, 1);
    CollectClips();
}

void BackgroundMusic::OnDestroy() {
    // An older player destroyed after a newer one has registered must not clear the newer one's
    // entry.
    if (instance.Get() == this) instance.Reset();
}

void BackgroundMusic::CollectClips() {
    // Clips handed over after creation (the scene fills clipBacks after adding us)
    // are picked up again at the first frame.
    for (const auto& clip : clipBacks)
        if (clip) clips[clip->name()] = clip;
}

engine::AudioSource* BackgroundMusic::Source() {
    if (!audioSource) {
        engine::AudioSource* own = GetComponent<engine::AudioSource>();
        // Only a source created here is set to loop; one found on the object keeps its own
        // settings.
        if (!own) {
            own = gameObject()->AddComponent<engine::AudioSource>();
            own->loop = true;
        }
        audioSource = own;
    }
    return audioSource.Get();
}

void BackgroundMusic::Start() {
    CollectClips();
    engine::AudioSource* source = Source();
    if (!MusicEnabled()) source->SetMute(true);
    source->Play();
    SwitchMusic(kGameMusic);
}

void BackgroundMusic::Stop() {
    engine::Settings::SetInt(kMusicEnabledKey, 0);
    Source()->Stop();
}

void BackgroundMusic::Continue() {
    engine::Settings::SetInt(kMusicEnabledKey, 1);
    engine::AudioSource* source = Source();
    source->SetMute(false);
    source->Play();
}

void BackgroundMusic::SwitchMusic(const std::string& name) {
    engine::AudioSource* source = Source();
    if (!MusicEnabled()) source->SetMute(true);
    auto it = clips.find(name);
    if (it == clips.end()) return;
    source->clip = it->second;
    // Two switches within the delay would otherwise both call Play; only the latest may.
    StopRoutine(pendingStart_);
    // The routine holds a Ref, not `this`, so it can tell when the player is gone.
    engine::Ref<BackgroundMusic> self = this;
    pendingStart_ = Invoke(
        [self] {
            BackgroundMusic* music = self.Get();
            if (!music) return;
            engine::AudioSource* s = music->Source();
            if (!MusicEnabled()) s->SetMute(true);
            s->Play();
        },
        kSwitchDelay);
}
