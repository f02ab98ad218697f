#pragma once
// Base of every popup window opened through UIManager. A window template carries a
// WindowBase-derived component on its root object, a CanvasGroup for the window's
// opacity and a content object that scales in and out (both may be left unset: the
// framework then uses a group on the root object and the root object itself).
//
// Hooks, called by UIManager on the main thread:
//   OnInit()        once, right after the window is created from its template
//   OnShow()        on every opening without data
//   OnShow(data)    on every opening with data (data is not null)
//   OnHide()        on every closing, before the close animation
// A window that overrides only one OnShow should say `using WindowBase::OnShow;` so
// the other stays callable.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIEventData.h"

class WindowBase : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;   // the window's group opacity
    engine::Ref<engine::GameObject> WindowContent;  // the part that scales in and out

    virtual void OnInit() {}
    virtual void OnShow() {}
    virtual void OnShow(UIEventData* /*data*/) {}
    virtual void OnHide() {}

    // The group opacity, adding one to the window's object when none was set.
    engine::CanvasGroup& Group();
    // The content object, or the window's own object when none was set.
    engine::GameObject& Content();
};
