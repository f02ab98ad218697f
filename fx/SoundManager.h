#pragma once
// Sound effects by name through pooled players. Every sound request of the game
// comes here; "sound_enabled" (settings store, 1 = on, missing = on) switches them.
// A player is taken from the pool (ObjectPool on the same object), plays its clip and
// goes back to the pool after the clip's length plus 0.1 s of real time (sound does
// not slow down with the game's time scale). Single instance that survives scene
// loads: a second manager removes its whole object at the end of the frame it was
// made in. Main thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fx/ObjectPool.h"

namespace engine {
class World;
}

// On each pooled sound player.
class SoundFx : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    unsigned playId = 0;  // bumped on every play and return, so a stale return is ignored
};

class SoundManager : public engine::Component {
public:
    static constexpr const char* kSoundEnabledKey = "sound_enabled";
    static constexpr float kReturnSlack = 0.1f;  // seconds after the clip's end
    static constexpr const char* kClipFolder = "Sounds/";
    // The effect clips the game asks for.
    static inline const std::vector<std::string> kGameSounds = {"ture", "false", "ReceiveGold",
                                                                "finish", "red"};

    static inline engine::Ref<SoundManager> instance;
    // The scene's manager, or null when the scene set-up made none (never creates one).
    static SoundManager* Instance();
    // A root object with the player pool and a manager holding kGameSounds loaded from
    // "Sounds/<name>" (missing files are logged and left out).
    static SoundManager* CreateDefault(engine::World& world);
    // A pooled player: an AudioSource and its SoundFx under `parent`.
    static engine::GameObject* MakePlayer(engine::World& world, engine::GameObject* parent);

    std::vector<std::shared_ptr<engine::AudioClip>> sounds;  // set up in the scene
    engine::Ref<ObjectPool> soundPool;                       // on this object
    std::map<std::string, std::shared_ptr<engine::AudioClip>> nameToSound;

    void Awake() override;
    void Start() override;

    // Plays the clip named `soundName` (one of `sounds`; another name is a set-up error,
    // logged once per name) unless sounds are switched off.
    void PlaySound(const std::string& soundName, bool loop = false);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop = false);
    // Returns every playing player of the named clip to the pool (silencing it).
    void StopSound(const std::string& soundName);

    static bool SoundEnabled();
    static void SetSoundEnabled(bool enabled);
    static void ToggleSound();

private:
    std::shared_ptr<engine::AudioClip> Find(const std::string& soundName);
    ObjectPool* Pool();
    engine::Routine ReturnLater(engine::Ref<SoundFx> player, unsigned playId, float seconds);

    bool indexed_ = false;
    std::set<std::string> unknownLogged_;
};
