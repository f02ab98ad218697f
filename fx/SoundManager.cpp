/*
 * Plays named clips on pooled player objects. PlaySound looks the clip up with Find, takes a
 * player from the pool, starts it and leaves a ReturnLater routine to give the player back after
 * the clip's length. StopSound gives players back early. Both raise the player's playId, which
 * tells a waiting routine that its play is over.
 */
#include "fx/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "support/SceneInstanceGuard.h"

SoundManager* SoundManager::Instance() {
    if (SoundManager* live = instance.Get()) return live;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (SoundManager* found = world->FindObjectOfType<SoundManager>(true)) instance = found;
    return instance.Get();
}

// Serves as the pool's template; the AudioSource is linked to its SoundFx here because PlaySound
// reaches the source only through that field.
engine::GameObject* SoundManager::MakePlayer(engine::World& world, engine::GameObject* parent) {
    engine::GameObject* object = world.CreateGameObject("SoundFx", parent);
    SoundFx* fx = object->AddComponent<SoundFx>();
    fx->audioSource = object->AddComponent<engine::AudioSource>();
    return object;
}

SoundManager* SoundManager::CreateDefault(engine::World& world) {
    engine::GameObject* root = world.CreateGameObject("SoundManager");
    // The pool is added before the manager so that a manager looking for a pool on its own object
    // finds this one.
    ObjectPool* pool = root->AddComponent<ObjectPool>();
    pool->objectTemplate = &MakePlayer;
    SoundManager* manager = root->AddComponent<SoundManager>();
    manager->soundPool = pool;
    for (const std::string& name : kGameSounds)
        if (auto clip = engine::AudioClip::Load(kClipFolder + name))
            manager->sounds.push_back(clip);
    return manager;
}

void SoundManager::Awake() {
    if (!support::ClaimSceneInstance(instance, this)) return;
    if (!soundPool) soundPool = GetComponent<ObjectPool>();
}

void SoundManager::Start() {
    // Forces a fresh index, since a lookup made before this point may have run on a shorter
    // `sounds` list.
    indexed_ = false;
    Find("");  // fills the names now, as the scene's first frame does
}

// Uses the assigned pool, then one on the same object, and as a last resort adds one with
// MakePlayer, so the result can be used without a null check.
ObjectPool* SoundManager::Pool() {
    if (!soundPool) soundPool = GetComponent<ObjectPool>();
    if (!soundPool) {
        ObjectPool* pool = gameObject()->AddComponent<ObjectPool>();
        pool->objectTemplate = &MakePlayer;
        soundPool = pool;
    }
    return soundPool.Get();
}

std::shared_ptr<engine::AudioClip> SoundManager::Find(const std::string& soundName) {
    if (!indexed_) {
        indexed_ = true;
        nameToSound.clear();
        // When two clips share a name, the later one in the list wins.
        for (const auto& clip : sounds)
            if (clip) nameToSound[clip->name()] = clip;
    }
    if (soundName.empty()) return nullptr;
    auto it = nameToSound.find(soundName);
    if (it != nameToSound.end()) return it->second;
    // The insert succeeds only the first time, so each unknown name is logged once however often
    // it is requested.
    if (unknownLogged_.insert(soundName).second)
        engine::Log::Error("SoundManager: no clip named " + soundName);
    return nullptr;
}

bool SoundManager::SoundEnabled() {
    return engine::Settings::GetInt(kSoundEnabledKey, 1) == 1;
}

void SoundManager::SetSoundEnabled(bool enabled) {
    engine::Settings::SetInt(kSoundEnabledKey, enabled ? 1 : 0);
}

void SoundManager::ToggleSound() {
    SetSoundEnabled(!SoundEnabled());
}

void SoundManager::PlaySound(const std::string& soundName, bool loop) {
    std::shared_ptr<engine::AudioClip> clip = Find(soundName);
    if (clip) PlaySound(clip, loop);
}

void SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
    // Tested before a player is taken, so a muted request leaves the pool untouched.
    if (!clip || !SoundEnabled()) return;
    ObjectPool* pool = Pool();
    engine::GameObject* object = pool->GetObject();
    if (!object) return;
    SoundFx* player = object->GetComponent<SoundFx>();
    engine::AudioSource* source = player ? player->audioSource.Get() : nullptr;
    if (!source) {
        engine::Log::Error("SoundManager: the pooled player carries no audio source");
        pool->ReturnObject(object);
        return;
    }
    source->clip = clip;
    source->loop = loop;
    source->Play();
    // Say this play gets id 1. Stopping it raises the id to 2 and reusing the player makes it 3,
    // so the first routine wakes holding 1, sees 3 and leaves the new sound alone.
    const unsigned id = ++player->playId;
    StartRoutine(ReturnLater(player, id, clip->length() + kReturnSlack));
}

engine::Routine SoundManager::ReturnLater(engine::Ref<SoundFx> player, unsigned playId,
                                          float seconds) {
    // Real time is used so that a paused or slowed game clock does not delay the return.
    co_await engine::WaitForSecondsRealtime(seconds);
    SoundFx* fx = player.Get();
    // Stopped and handed out again since: that later play owns the player now.
    if (!fx || fx->playId != playId) co_return;
    ++fx->playId;
    if (ObjectPool* pool = soundPool.Get()) pool->ReturnObject(fx->gameObject());
}

void SoundManager::StopSound(const std::string& soundName) {
    std::shared_ptr<engine::AudioClip> clip = Find(soundName);
    // Reads the field directly instead of calling Pool(), so a stop request never creates a pool.
    ObjectPool* pool = soundPool.Get();
    if (!clip || !pool) return;
    for (SoundFx* fx : pool->gameObject()->GetComponentsInChildren<SoundFx>()) {
        engine::AudioSource* source = fx->audioSource.Get();
        // Compares clips, not plays, so each player found with this clip is stopped. One that is
        // already idle does no harm, as ReturnObject keeps an object only once.
        if (source && source->clip == clip) {
            ++fx->playId;
            pool->ReturnObject(fx->gameObject());
        }
    }
}
