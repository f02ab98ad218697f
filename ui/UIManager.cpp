/*
 * Creates windows from templates on first use, keeps them by type, and shows or hides them with a
 * fade and a scale tween. ShowWindow finds or creates the window, activates it, passes it the data
 * and animates it in; HideWindow reverses this and deactivates the object when the scale tween
 * ends. Both kill the type's previous tweens first, so at most one pair drives a window.
 * GameEndWindow skips the animation in both directions.
 */
#include "ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

// The name is also the last part of the template path, so changing a string here changes which
// template is loaded.
std::string WindowTypeName(WindowType type) {
    switch (type) {
        case WindowType::WheelWindow:
            return "WheelWindow";
        case WindowType::GameEndWindow:
            return "GameEndWindow";
        case WindowType::BuyLivesWindow:
            return "BuyLivesWindow";
        case WindowType::BuyPropsWindow:
            return "BuyPropsWindow";
        case WindowType::UpgradeWindow:
            return "UpgradeWindow";
        case WindowType::FameWindow:
            return "FameWindow";
        case WindowType::ExplainWindow:
            return "ExplainWindow";
        case WindowType::CongratulationsWindow:
            return "CongratulationsWindow";
        case WindowType::AdBubbleWindow:
            return "AdBubbleWindow";
        case WindowType::RankWindow:
            return "RankWindow";
        case WindowType::NotebookWindow:
            return "NotebookWindow";
    }
    // Reached only by a value outside the enumerators, which is then named by its number.
    return std::to_string(static_cast<int>(type));
}

// Returns the cached manager while it lives, else searches the current world; null when there is
// no world or no manager in it.
UIManager* UIManager::Instance() {
    if (UIManager* live = instance.Get()) return live;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (UIManager* found = world->FindObjectOfType<UIManager>(true)) instance = found;
    return instance.Get();
}

void UIManager::Awake() {
    instance = this;
}

void UIManager::OnDestroy() {
    // A manager that is no longer the registered one must not clear its successor.
    if (instance.Get() == this) instance.Reset();
}

// Only forgets the windows and destroys none; the next ShowWindow of a type creates a new one.
void UIManager::Init() {
    windows.clear();
}

std::string UIManager::TemplatePath(WindowType type) {
    return std::string(kTemplateFolder) + WindowTypeName(type);
}

// Null both for a type never created and for a window destroyed since.
WindowBase* UIManager::GetWindow(WindowType type) const {
    auto it = windows.find(type);
    return it == windows.end() ? nullptr : it->second.Get();
}

WindowBase* UIManager::CreateWindow(WindowType type) {
    const std::string path = TemplatePath(type);
    engine::GameObject* object = engine::Resources::Instantiate(path, gameObject(), &world());
    if (!object) {
        engine::Log::Error("UIManager: no window template at " + path);
        return nullptr;
    }
    WindowBase* window = object->GetComponent<WindowBase>();
    if (!window) window = object->GetComponentInChildren<WindowBase>(true);
    if (!window) {
        engine::Log::Error("UIManager: the template at " + path + " carries no window");
        // Without this the useless instance would stay under the manager, and each further attempt
        // would add another.
        world().Destroy(object);
        return nullptr;
    }
    window->OnInit();
    // A window found deeper in the template is moved directly under the manager, so that
    // SetAsLastSibling orders it among the other windows.
    if (window->gameObject()->parent() != gameObject())
        window->gameObject()->SetParent(gameObject());
    // Registered only after OnInit, so GetWindow does not find the window while OnInit runs.
    windows[type] = window;
    // The opening tweens grow from these zeros. GameEndWindow has no such tweens and would stay
    // invisible if it were zeroed too.
    if (type != WindowType::GameEndWindow) {
        window->Content().transform().localScale = engine::Vector3::Zero();
        window->Group().alpha = 0;
    }
    return window;
}

void UIManager::StopAnimations(WindowType type) {
    // A close animation still running would hide the window again when it ends.
    auto it = animations_.find(type);
    if (it == animations_.end()) return;
    it->second.fade.Kill();
    it->second.scale.Kill();
}

void UIManager::ShowWindow(WindowType type, UIEventData* data) {
    WindowBase* window = GetWindow(type);
    if (!window) window = CreateWindow(type);
    if (!window) return;

    engine::GameObject* object = window->gameObject();
    object->SetActive(true);
    // Puts a reopened window after its siblings, above those opened since.
    object->SetAsLastSibling();
    if (data)
        window->OnShow(data);
    else
        window->OnShow();

    if (type == WindowType::GameEndWindow) return;
    StopAnimations(type);
    // Keeps the handles so that the next show or hide of this type can stop these tweens.
    Animation& animation = animations_[type];
    animation.fade = engine::DOFade(window->Group(), 1, kShowFadeTime);
    animation.scale = engine::Tweens::DOScale(window->Content().transform(), 1, kShowScaleTime)
                          .SetEase(engine::Ease::OutBack);
}

void UIManager::HideWindow(WindowType type) {
    WindowBase* window = GetWindow(type);
    if (!window) {
        engine::Log::Info("没有Type" + WindowTypeName(type));
        return;
    }
    // Runs at once, while the object is still active and before the closing animation.
    window->OnHide();
    engine::GameObject* object = window->gameObject();
    if (type == WindowType::GameEndWindow) {
        object->SetActive(false);
        return;
    }
    StopAnimations(type);
    Animation& animation = animations_[type];
    animation.fade = engine::DOFade(window->Group(), 0, kHideTime);
    engine::Ref<engine::GameObject> target = object;
    // Deactivation hangs on the scale tween, so killing that tween on a quick reopening also
    // cancels it. The reference covers an object destroyed before the tween ends.
    animation.scale =
        engine::Tweens::DOScale(window->Content().transform(), 0, kHideTime).OnComplete([target] {
            if (engine::GameObject* o = target.Get()) o->SetActive(false);
        });
}
