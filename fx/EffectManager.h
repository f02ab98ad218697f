#pragma once
// Named particle effects with a reuse pool. GetEffect(name) hands out an active
// effect object named `name`: a finished one from the pool when there is one, else a
// fresh copy of the template of that name. Effects come back by themselves when
// their bursts stop (EffectHandler), as inactive children of the manager. Nothing is
// destroyed. Single instance that survives scene loads: a second manager removes its
// whole object at the end of the frame it was made in. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

// One effect template: its name (the name every copy carries) and the factory that
// builds a copy under a parent. A factory should build its object inactive: bursts
// play when activated, and GetEffect activates the copy once it is built.
struct EffectTemplate {
    std::string name;
    engine::Resources::PrefabFactory make;
};

class EffectManager : public engine::Component {
public:
    static constexpr const char* kGoldExplode = "GoldExplode";
    static constexpr const char* kEffectSteam = "Effect_Steam";

    static inline engine::Ref<EffectManager> instance;
    // The scene's manager, or null when the scene set-up made none (never creates one).
    static EffectManager* Instance();
    // A manager on its own root object (with a canvas drawn over the screens) carrying
    // DefaultEffects().
    static EffectManager* CreateDefault(engine::World& world);

    // The game's effects ("GoldExplode", "Effect_Steam") drawn with the art in
    // "Art/GoldExplode" and "Art/Effect_Steam".
    static std::vector<EffectTemplate> DefaultEffects();

    std::vector<EffectTemplate> effects;  // set up in the scene; names distinct
    std::map<std::string, engine::Resources::PrefabFactory> nameToEffect;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> EffectPool;

    void Awake() override;
    void Start() override;

    // An active effect object named `name`; null (logged) for a name with no template.
    engine::GameObject* GetEffect(const std::string& name);
    // Takes back a finished effect: child of the manager, inactive, pooled by name.
    void ReturnPool(engine::GameObject* obj);

private:
    void IndexTemplates();
    bool indexed_ = false;
};
