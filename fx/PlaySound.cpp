/*
 * Forwards play and stop requests from scene controls to the SoundManager, and does nothing when
 * there is none.
 */
#include "fx/PlaySound.h"

#include "engine/core/GameObject.h"
#include "fx/SoundManager.h"

// Returns a reference to the argument or to the object's name, so the result must be used while
// both exist.
const std::string& PlaySound::NameOr(const std::string& soundName) const {
    return soundName.empty() ? gameObject()->name : soundName;
}

void PlaySound::Play(const std::string& soundName) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(NameOr(soundName), false);
}

void PlaySound::PlayLooped(const std::string& soundName) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(NameOr(soundName), true);
}

void PlaySound::Stop(const std::string& soundName) {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(NameOr(soundName));
}
