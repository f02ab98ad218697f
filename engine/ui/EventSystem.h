#pragma once
// Pointer and keyboard input for the UI.
//
// A press goes to the top-most raycast-target graphic under the pointer, across all
// canvases (higher sortingOrder first, then the later-drawn graphic). Graphics under a
// CanvasGroup with blocksRaycasts off, outside a RectMask, inactive or disabled are
// not hit. From the hit graphic's object upward, the first component that handles
// the event receives it; a control that is not interactable (or sits under a
// non-interactable group) swallows the press without acting, so presses never fall
// through to what lies below.
//
// Press and hold: a press that stays down on an object with a hold handler, neither
// leaving it nor starting a drag, for the handler's hold time (unscaled game time,
// checked once per frame) is offered to that handler; once it takes the hold, the
// release is not a click. Moving off the object or starting a drag drops the hold
// for the rest of that press.
//
// Events are dispatched immediately (inside the Inject/Dispatch call). Real input is
// fed by the application loop (Dispatch of the renderer's InputEvents); tests and
// autoplay inject pointer positions directly.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/InputEvent.h"
#include "engine/ui/Callbacks.h"

namespace engine {

class GameObject;
class Graphic;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};             // screen pixels, top-left origin
    Vector2 pressPosition{};        // where the press began
    Vector2 delta{};                // movement since the last event, screen pixels
    Vector3 worldPosition{};        // `position` in the pressed canvas's units
    Vector3 worldDelta{};           // `delta` in canvas units (y up)
    GameObject* pressed = nullptr;  // object that took the press (handler owner)
    bool dragging = false;
};

// Handlers: implement on a Component to receive the event.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Press and release on the same object without a drag in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Drag: begins once the pointer has moved dragThreshold pixels; a drag cancels the click.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData&) {}
};
// Press and hold (see above). The nearest object from the hit graphic upward with a
// hold handler takes part, whichever object takes the press itself.
struct IPointerHoldHandler {
    virtual ~IPointerHoldHandler() = default;
    // Seconds of unscaled game time from the press to the hold.
    virtual float HoldSeconds() const = 0;
    // The hold time is up with the pointer still on the object. True takes the hold
    // (the release will not click); false leaves the press an ordinary one.
    virtual bool OnPointerHold(PointerEventData& e) = 0;
};
// Keys for the selected object (input fields).
struct IKeyHandler {
    virtual ~IKeyHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(Key key) = 0;
};
// Whether a handler currently acts (controls that can be switched off).
struct IInteractable {
    virtual ~IInteractable() = default;
    virtual bool IsInteractable() const = 0;
};

class EventSystem : public Component {
public:
    float dragThreshold = 10;  // pixels

    // The event system of the current world (the last one enabled), or null.
    static EventSystem* current();

    // Static conveniences on current(); they log a warning and do nothing without one.
    static void InjectPointerDown(Vector2 screen, int pointerId = 0);
    static void InjectPointerMove(Vector2 screen, int pointerId = 0);
    static void InjectPointerUp(Vector2 screen, int pointerId = 0);
    // Down and up at the screen position of `world` (canvas units of the top canvas).
    // True when something took the press.
    static bool ClickAtWorld(Vector3 world);
    // Down and up at the centre of the object's rectangle.
    static bool ClickObject(const GameObject* object);

    // Feeds one platform event (pointer, text, key).
    void Dispatch(const InputEvent& event);

    // The top-most raycast-target graphic at a screen position, or null.
    Graphic* RaycastTop(Vector2 screen) const;
    // All hit graphics at a screen position, top-most first.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;

    // The object receiving keys (set when an input field is pressed; null = none).
    GameObject* selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object);

    // Keys not consumed by the selected object (the back key, shortcuts).
    Callbacks<Key> onKey;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;  // offers the holds that are due

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        Vector2 pressPosition{};
        Vector2 last{};
        Ref<GameObject> pressTarget;  // owner of the down handler / click handler
        Ref<GameObject> dragTarget;   // owner of the drag handler
        bool dragging = false;
        Ref<GameObject> holdTarget;  // owner of the hold handler while a hold may come
        double holdDue = 0;          // unscaled game time of the hold
        bool held = false;           // the hold was taken: no click on release
        unsigned press = 0;          // which press this is (handlers may press again)
    };
    Pointer& PointerFor(int id);
    void PointerDown(Vector2 screen, int id);
    void PointerMove(Vector2 screen, int id);
    void PointerUp(Vector2 screen, int id);
    void FillWorld(PointerEventData& e, const GameObject* context) const;
    // The object under the screen position that would take a hold there, or null.
    GameObject* HoldTargetAt(Vector2 screen) const;
    void OfferHold(Pointer& p);

    // A deque: handlers may add pointers while one is being served.
    std::deque<Pointer> pointers_;
    unsigned presses_ = 0;
    Ref<GameObject> selected_;
};

}  // namespace engine
