/*
 * Builds visual effects by name and reuses finished ones. Templates pair a name with a factory
 * function; IndexTemplates turns them into a lookup map, and GetEffect takes an idle object from
 * the pool of that name or calls the factory. An effect's EffectHandler later passes it to
 * ReturnPool, which files it under the object's name. An object is therefore either handed out and
 * absent from its pool list, or listed there and waiting.
 */
#include "fx/EffectManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleBurst.h"
#include "fx/EffectHandler.h"
#include "support/SceneInstanceGuard.h"

namespace {

// Look of the built-in effects, canvas units and seconds.
struct GoldExplodeLook {
    static constexpr const char* sprite = "Art/GoldExplode";
    static constexpr int count = 18;
    static constexpr float speedMin = 260, speedMax = 620;
    static constexpr float lifetimeMin = 0.35f, lifetimeMax = 0.7f;
    static constexpr float gravityY = -900;
    static constexpr float startSize = 64, endSize = 18;
    static constexpr uint32_t endTint = 0xFFD54A;
};

struct SteamLook {
    static constexpr const char* sprite = "Art/Effect_Steam";
    static constexpr int count = 14;
    static constexpr float emitDuration = 0.4f;
    static constexpr float direction = 90, spread = 70;
    static constexpr float speedMin = 90, speedMax = 240;
    static constexpr float lifetimeMin = 0.8f, lifetimeMax = 1.4f;
    static constexpr float gravityY = 120;  // drifts upward
    static constexpr float startSize = 60, endSize = 150;
};

// Returns the object still inactive; GetEffect activates it after its last additions.
engine::GameObject* MakeGoldExplode(engine::World& world, engine::GameObject* parent) {
    engine::GameObject* object = world.CreateGameObject(EffectManager::kGoldExplode, parent);
    object->SetActive(false);  // the burst plays on activation, once it is configured
    object->transform().sizeDelta = {GoldExplodeLook::startSize, GoldExplodeLook::startSize};
    auto* burst = object->AddComponent<engine::ParticleBurst>();
    burst->SetSprite(GoldExplodeLook::sprite);
    burst->count = GoldExplodeLook::count;
    burst->speedMin = GoldExplodeLook::speedMin;
    burst->speedMax = GoldExplodeLook::speedMax;
    burst->lifetimeMin = GoldExplodeLook::lifetimeMin;
    burst->lifetimeMax = GoldExplodeLook::lifetimeMax;
    burst->gravity = {0, GoldExplodeLook::gravityY};
    burst->startSize = GoldExplodeLook::startSize;
    burst->endSize = GoldExplodeLook::endSize;
    burst->endColor = engine::Color::FromRgb(GoldExplodeLook::endTint, 0);
    object->AddComponent<EffectHandler>();
    return object;
}

// Unlike the gold burst, steam also sets an emission time, a direction and a spread, and leaves
// the end colour at the burst's default.
engine::GameObject* MakeSteam(engine::World& world, engine::GameObject* parent) {
    engine::GameObject* object = world.CreateGameObject(EffectManager::kEffectSteam, parent);
    object->SetActive(false);  // the burst plays on activation, once it is configured
    object->transform().sizeDelta = {SteamLook::startSize, SteamLook::startSize};
    auto* burst = object->AddComponent<engine::ParticleBurst>();
    burst->SetSprite(SteamLook::sprite);
    burst->count = SteamLook::count;
    burst->emitDuration = SteamLook::emitDuration;
    burst->direction = SteamLook::direction;
    burst->spread = SteamLook::spread;
    burst->speedMin = SteamLook::speedMin;
    burst->speedMax = SteamLook::speedMax;
    burst->lifetimeMin = SteamLook::lifetimeMin;
    burst->lifetimeMax = SteamLook::lifetimeMax;
    burst->gravity = {0, SteamLook::gravityY};
    burst->startSize = SteamLook::startSize;
    burst->endSize = SteamLook::endSize;
    object->AddComponent<EffectHandler>();
    return object;
}

}  // namespace

std::vector<EffectTemplate> EffectManager::DefaultEffects() {
    return {{kGoldExplode, &MakeGoldExplode}, {kEffectSteam, &MakeSteam}};
}

// Searches the current world only when the cached reference is dead. It creates nothing, so
// callers must expect null when there is no world or no manager in it.
EffectManager* EffectManager::Instance() {
    if (EffectManager* live = instance.Get()) return live;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (EffectManager* found = world->FindObjectOfType<EffectManager>(true)) instance = found;
    return instance.Get();
}

EffectManager* EffectManager::CreateDefault(engine::World& world) {
    engine::GameObject* root = world.CreateGameObject("EffectManager");
    root->AddComponent<engine::Canvas>()->sortingOrder = 500;  // effects over the screens
    root->AddComponent<engine::CanvasScaler>();
    EffectManager* manager = root->AddComponent<EffectManager>();
    // Assigned after the component was added, which works because Awake does not read the
    // templates; they are indexed in Start or at the first GetEffect.
    manager->effects = DefaultEffects();
    return manager;
}

void EffectManager::Awake() {
    support::ClaimSceneInstance(instance, this);
}

void EffectManager::Start() {
    // Runs even if an early GetEffect has already indexed, so templates changed in between are
    // picked up.
    IndexTemplates();
}

void EffectManager::IndexTemplates() {
    // From here on GetEffect trusts the map; a later change to `effects` has no effect until the
    // index is rebuilt.
    indexed_ = true;
    nameToEffect.clear();
    for (const EffectTemplate& t : effects) {
        if (!t.make) {
            engine::Log::Error("EffectManager: effect template " + t.name + " builds nothing");
            continue;
        }
        // emplace keeps the existing entry, so with a repeated name the first template wins and
        // the later one is only logged.
        if (!nameToEffect.emplace(t.name, t.make).second)
            engine::Log::Error("EffectManager: effect name " + t.name + " is used twice");
    }
}

// Returns an active object, or null after logging when the name is unknown or its factory yields
// nothing.
engine::GameObject* EffectManager::GetEffect(const std::string& name) {
    if (!indexed_) IndexTemplates();
    if (auto pool = EffectPool.find(name); pool != EffectPool.end()) {
        auto& list = pool->second;
        // Dead references go first because the search below dereferences every entry that it
        // visits.
        std::erase_if(list, [](const engine::Ref<engine::GameObject>& r) { return !r; });
        // An entry that someone has activated again is in use, so it is passed over and stays
        // listed.
        auto idle =
            std::find_if(list.begin(), list.end(),
                         [](const engine::Ref<engine::GameObject>& r) { return !r->activeSelf(); });
        if (idle != list.end()) {
            // Fetched before the erase, which invalidates the iterator. Leaving the list marks the
            // object as handed out until ReturnPool adds it again.
            engine::GameObject* obj = idle->Get();
            list.erase(idle);
            obj->SetActive(true);
            return obj;
        }
    }
    auto it = nameToEffect.find(name);
    if (it == nameToEffect.end()) {
        engine::Log::Error("EffectManager: no effect named " + name);
        return nullptr;
    }
    engine::GameObject* obj = it->second(world(), gameObject());
    if (!obj) {
        engine::Log::Error("EffectManager: effect template " + name + " built nothing");
        return nullptr;
    }
    // ReturnPool uses the object's name as pool key, so the name must match the one requested,
    // whatever the factory chose. Renaming a live effect would file it where GetEffect does not
    // look for it.
    obj->name = name;
    // Without a handler the copy would never come back to the pool.
    if (!obj->GetComponent<EffectHandler>()) obj->AddComponent<EffectHandler>();
    obj->SetActive(true);
    return obj;
}

void EffectManager::ReturnPool(engine::GameObject* obj) {
    if (!obj) return;
    // The user may have moved the effect under another parent; taking it back here keeps it from
    // being destroyed along with that parent.
    obj->SetParent(gameObject());
    obj->SetActive(false);
    auto& list = EffectPool[obj->name];
    // Returning the same object twice adds no second entry, so one object cannot fill two places
    // in the list.
    if (std::find(list.begin(), list.end(), engine::Ref<engine::GameObject>(obj)) == list.end())
        list.push_back(obj);
}
