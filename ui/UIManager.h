#pragma once
// Opens and closes the popup windows by kind. A window is made the first time its
// kind is asked for, from the template "Prefabs/UI/Window/" + kind name (a prefab
// factory registered with engine::Resources), as a child of this manager's object,
// and kept for reuse: windows are never destroyed. The last window shown is moved to
// the front (drawn on top).
//
// Every window except the level-end window (GameEndWindow, which runs its own entry
// animation) fades its group in over 0.2 s and scales its content from 0 to 1 over
// 0.5 s (out-back) when opened, and fades out and shrinks to 0 over 0.2 s when
// closed, then is hidden. Tweens run on the current engine::Tweens manager (scaled
// time). Main thread only.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "ui/UIEventData.h"
#include "ui/WindowBase.h"
#include "ui/WindowType.h"

class UIManager : public engine::Component {
public:
    static constexpr const char* kTemplateFolder = "Prefabs/UI/Window/";
    // Animation timings, seconds.
    static constexpr float kShowFadeTime = 0.2f;
    static constexpr float kShowScaleTime = 0.5f;
    static constexpr float kHideTime = 0.2f;

    // The scene's window manager, or null when the scene set-up made none (never
    // creates one).
    static UIManager* Instance();

    std::map<WindowType, engine::Ref<WindowBase>> windows;  // created windows by kind

    void Awake() override;
    void OnDestroy() override;

    // Starts with no windows; called once by the game controller before any opening.
    void Init();
    // Opens the window of `type` (creating it on first use), hands it `data` (owned by
    // the caller; may be null) and animates it in. Logs an error and does nothing when
    // the kind's template is missing or carries no WindowBase.
    void ShowWindow(WindowType type, UIEventData* data = nullptr);
    // Closes the window of `type`; logs "没有Type" + kind when it was never created.
    void HideWindow(WindowType type);

    // The created window of `type`, or null.
    WindowBase* GetWindow(WindowType type) const;

    static std::string TemplatePath(WindowType type);

private:
    WindowBase* CreateWindow(WindowType type);
    void StopAnimations(WindowType type);

    // The framework's own open/close tweens per kind (a window's own animations are
    // left alone).
    struct Animation {
        engine::TweenHandle fade, scale;
    };
    std::map<WindowType, Animation> animations_;

    static inline engine::Ref<UIManager> instance;
};
