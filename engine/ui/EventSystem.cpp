/*
 * Routes pointer and key input to handlers found by climbing from the topmost graphic under the
 * pointer. PointerDown stores press, drag and hold targets in a record per pointer id; PointerMove
 * may cancel the hold or turn the press into a drag; PointerUp finishes with a drag end, or with
 * an up call and perhaps a click. Update polls the same records for due holds. Keys and text go to
 * the selected object, which each press replaces or clears. The static Inject and Click functions
 * work on the most recently enabled system, if it is still enabled.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

EventSystem* gCurrent = nullptr;

// Takes the first active, enabled component that implements the interface; later ones on the same
// object are not called.
template <class Handler>
Handler* HandlerOn(const GameObject* go) {
    for (auto& c : go->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<Handler*>(c.get())) return h;
    return nullptr;
}

// The nearest object from `go` upward with a handler of this kind.
template <class Handler>
GameObject* FindHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (HandlerOn<Handler>(g)) return g;
    return nullptr;
}

// One active component that is not interactable blocks the whole object; an object with no
// IInteractable component acts.
bool Acts(const GameObject* go) {
    for (auto& c : go->components())
        if (c->isActiveAndEnabled())
            if (auto* i = dynamic_cast<IInteractable*>(c.get()))
                if (!i->IsInteractable()) return false;
    return true;
}

}  // namespace

EventSystem* EventSystem::current() {
    return gCurrent;
}

void EventSystem::OnEnable() {
    gCurrent = this;
}
void EventSystem::OnDisable() {
    // The check lets an older system be disabled without clearing a newer one that has since
    // become current.
    if (gCurrent == this) gCurrent = nullptr;
}
void EventSystem::OnDestroy() {
    if (gCurrent == this) gCurrent = nullptr;
}

void EventSystem::InjectPointerDown(Vector2 screen, int pointerId) {
    if (auto* es = current())
        es->PointerDown(screen, pointerId);
    else
        Log::Warning("EventSystem: no event system for pointer input");
}
void EventSystem::InjectPointerMove(Vector2 screen, int pointerId) {
    if (auto* es = current())
        es->PointerMove(screen, pointerId);
    else
        Log::Warning("EventSystem: no event system for pointer input");
}
void EventSystem::InjectPointerUp(Vector2 screen, int pointerId) {
    if (auto* es = current())
        es->PointerUp(screen, pointerId);
    else
        Log::Warning("EventSystem: no event system for pointer input");
}

bool EventSystem::ClickAtWorld(Vector3 world) {
    auto* es = current();
    if (!es) {
        Log::Warning("EventSystem: no event system for pointer input");
        return false;
    }
    auto canvases = RootCanvasesInDrawOrder(es->world());
    if (canvases.empty()) return false;
    // The last root canvas in draw order supplies the mapping, even if the point then hits a
    // graphic of another canvas.
    Vector2 screen = canvases.back()->WorldToScreen(world);
    es->PointerDown(screen, 0);
    // Read before PointerUp, which clears the target. True means the press found a click or down
    // handler, not that a click was delivered.
    bool took = static_cast<bool>(es->PointerFor(0).pressTarget);
    es->PointerUp(screen, 0);
    return took;
}

bool EventSystem::ClickObject(const GameObject* object) {
    auto* es = current();
    if (!es || !object) return false;
    Canvas* canvas = Canvas::Of(object);
    if (!canvas) return false;
    Rect r = object->transform().WorldRect();
    // Aims at the centre of the object's rectangle. The press still goes through the normal
    // raycast, so a graphic covering that point takes it instead.
    Vector2 screen = canvas->WorldToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
    es->PointerDown(screen, 0);
    bool took = static_cast<bool>(es->PointerFor(0).pressTarget);
    es->PointerUp(screen, 0);
    return took;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : RootCanvasesInDrawOrder(world())) {
        if (!canvas->gameObject()->activeInHierarchy()) continue;
        Rect view = canvas->ScreenViewport();
        if (screen.x < view.x || screen.y < view.y || screen.x > view.x + view.width ||
            screen.y > view.y + view.height)
            continue;
        Vector3 p = canvas->ScreenToWorld(screen);
        VisitGraphics(*canvas, [&](Graphic& g, const UiVisit& state) {
            if (!g.raycastTarget || !state.blocksRaycasts || !g.isActiveAndEnabled()) return;
            if (state.clip && !state.clip->Contains(p.xy())) return;
            if (g.ContainsWorldPoint(p)) hits.push_back(&g);
        });
    }
    // Hits were gathered in visiting order, canvas by canvas in draw order; turning them round
    // puts the canvas drawn last first, where RaycastTop looks.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* EventSystem::RaycastTop(Vector2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::SetSelected(GameObject* object) {
    selected_ = object;
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

// Uses the canvas holding `context`, or the last root canvas in draw order without one. With no
// canvas at all the world fields keep their defaults.
void EventSystem::FillWorld(PointerEventData& e, const GameObject* context) const {
    Canvas* canvas = context ? Canvas::Of(context) : nullptr;
    if (!canvas) {
        auto roots = RootCanvasesInDrawOrder(world());
        canvas = roots.empty() ? nullptr : roots.back();
    }
    if (!canvas) return;
    e.worldPosition = canvas->ScreenToWorld(e.position);
    float s = canvas->scaleFactor();
    // Pixels become canvas units and y flips: at scale 2 a move of (10, 6) pixels gives (5, -3).
    e.worldDelta = {e.delta.x / s, -e.delta.y / s, 0};
}

GameObject* EventSystem::HoldTargetAt(Vector2 screen) const {
    Graphic* top = RaycastTop(screen);
    return top ? FindHandler<IPointerHoldHandler>(top->gameObject()) : nullptr;
}

void EventSystem::Update() {
    const double now = world().time().unscaledTime;
    for (size_t i = 0; i < pointers_.size(); ++i) {
        Pointer& p = pointers_[i];
        // Unscaled time keeps holds independent of the time scale. A hold is offered on the first
        // Update at or after its due time, unless a drag has begun.
        if (p.down && !p.dragging && !p.held && p.holdTarget && now >= p.holdDue) OfferHold(p);
    }
}

void EventSystem::OfferHold(Pointer& p) {
    GameObject* target = p.holdTarget.Get();
    // Offered once, taken or not.
    p.holdTarget.Reset();
    // The pointer may rest still while the scene changes under it, so the target is looked up
    // again at the last position and must still be interactable.
    if (!target || HoldTargetAt(p.last) != target || !Acts(target)) return;
    auto* handler = HandlerOn<IPointerHoldHandler>(target);
    if (!handler) return;
    PointerEventData e;
    e.pointerId = p.id;
    e.position = p.last;
    e.pressPosition = p.pressPosition;
    e.pressed = target;
    FillWorld(e, target);
    // If the handler releases and presses again, the number moves on, say from 4 to 5, and the new
    // press is not marked as held.
    const unsigned press = p.press;
    const bool taken = handler->OnPointerHold(e);
    // The handler may have released or pressed again; only this press is marked.
    if (p.down && p.press == press) p.held = taken;
}

void EventSystem::PointerDown(Vector2 screen, int id) {
    Pointer& p = PointerFor(id);
    // State left from an earlier press of this id is dropped before the new targets are chosen.
    p = Pointer{};
    p.id = id;
    p.down = true;
    p.press = ++presses_;
    p.pressPosition = p.last = screen;
    Graphic* top = RaycastTop(screen);
    // Pressing empty space clears the selection and leaves the targets unset, so later moves and
    // the release call no handlers for this press.
    if (!top) {
        SetSelected(nullptr);
        return;
    }
    GameObject* hit = top->gameObject();
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    // A click handler is preferred because PointerUp compares click handlers to decide on a click;
    // a control with only a down handler is still kept so it can receive its up call.
    p.pressTarget = clickTarget ? clickTarget : downTarget;
    p.dragTarget = FindHandler<IDragHandler>(hit);
    if (GameObject* holder = FindHandler<IPointerHoldHandler>(hit); holder && Acts(holder)) {
        p.holdTarget = holder;
        p.holdDue =
            world().time().unscaledTime + HandlerOn<IPointerHoldHandler>(holder)->HoldSeconds();
    }
    // A press that nothing handles still lands on the top graphic and stops there.
    GameObject* keyTarget =
        clickTarget && HandlerOn<IKeyHandler>(clickTarget) ? clickTarget : nullptr;
    // Done before the down handler runs, so a handler that sets the selection itself has the last
    // word. A click target without an IKeyHandler clears it.
    SetSelected(keyTarget);
    if (downTarget && Acts(downTarget)) {
        PointerEventData e;
        e.pointerId = id;
        e.position = e.pressPosition = screen;
        e.pressed = downTarget;
        FillWorld(e, downTarget);
        if (auto* h = HandlerOn<IPointerDownHandler>(downTarget)) h->OnPointerDown(e);
    }
}

void EventSystem::PointerMove(Vector2 screen, int id) {
    Pointer& p = PointerFor(id);
    if (!p.down) {
        p.last = screen;
        return;
    }
    PointerEventData e;
    e.pointerId = id;
    e.position = screen;
    e.pressPosition = p.pressPosition;
    e.delta = screen - p.last;
    p.last = screen;
    // Sliding off the hold target cancels the hold for the rest of this press, even if the pointer
    // comes back.
    if (p.holdTarget && HoldTargetAt(screen) != p.holdTarget.Get()) p.holdTarget.Reset();
    GameObject* drag = p.dragTarget.Get();
    if (!drag) return;
    e.pressed = drag;
    FillWorld(e, drag);
    auto* handler = HandlerOn<IDragHandler>(drag);
    if (!handler) return;
    if (!p.dragging) {
        // Small moves make no drag calls, though `last` has already advanced. With a threshold of
        // 10, moves from 100 to 106 and then 112 start the drag on the second one.
        if ((screen - p.pressPosition).Length() < dragThreshold) return;
        p.dragging = true;
        p.holdTarget.Reset();
        // The drag takes over: the pressed control lets go without a click.
        if (GameObject* pressed = p.pressTarget.Get()) {
            if (auto* up = HandlerOn<IPointerUpHandler>(pressed)) {
                PointerEventData ue = e;
                ue.pressed = pressed;
                ue.dragging = true;
                up->OnPointerUp(ue);
            }
            // With the press target gone, PointerUp can't send a second up call or a click.
            p.pressTarget.Reset();
        }
        e.dragging = true;
        // Measured from the press, so the distance used up below the threshold is included. The
        // first OnDrag gets this same delta, so the drag deltas add up to the whole travel.
        e.delta = screen - p.pressPosition;
        FillWorld(e, drag);
        handler->OnBeginDrag(e);
    }
    e.dragging = true;
    handler->OnDrag(e);
}

void EventSystem::PointerUp(Vector2 screen, int id) {
    Pointer& p = PointerFor(id);
    if (!p.down) return;
    // A release at a new position is first handled as a move, so a jump past the threshold becomes
    // a drag and ends as one instead of clicking.
    if (screen != p.last) PointerMove(screen, id);
    PointerEventData e;
    e.pointerId = id;
    e.position = screen;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    if (p.dragging) {
        if (GameObject* drag = p.dragTarget.Get())
            if (auto* h = HandlerOn<IDragHandler>(drag)) {
                e.pressed = drag;
                FillWorld(e, drag);
                h->OnEndDrag(e);
            }
    } else if (GameObject* pressed = p.pressTarget.Get()) {
        e.pressed = pressed;
        FillWorld(e, pressed);
        // Sent without asking Acts, so a control made non-interactable during the press still lets
        // go. It comes before the click: a Button has its scale back when onClick runs.
        if (auto* up = HandlerOn<IPointerUpHandler>(pressed)) up->OnPointerUp(e);
        // A held press was the hold; a click needs the release over the same control
        // that took the press.
        Graphic* top = RaycastTop(screen);
        // Climbing from the top graphic lets a press on a button's label and a release on its
        // background count as the same control.
        GameObject* releasedOn =
            top ? FindHandler<IPointerClickHandler>(top->gameObject()) : nullptr;
        if (!p.held && releasedOn == pressed && Acts(pressed))
            if (auto* click = HandlerOn<IPointerClickHandler>(pressed)) click->OnPointerClick(e);
    }
    p.down = false;
    p.dragging = false;
    p.held = false;
    p.pressTarget.Reset();
    p.dragTarget.Reset();
    p.holdTarget.Reset();
}

void EventSystem::Dispatch(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::PointerDown:
            PointerDown(event.position, event.pointerId);
            break;
        case InputEventType::PointerMove:
            PointerMove(event.position, event.pointerId);
            break;
        case InputEventType::PointerUp:
            PointerUp(event.position, event.pointerId);
            break;
        case InputEventType::TextInput:
            // Text without a selected key handler is dropped; unlike keys, it has no fallback.
            if (GameObject* s = selected())
                if (auto* h = HandlerOn<IKeyHandler>(s)) h->OnTextInput(event.text);
            break;
        case InputEventType::KeyDown:
            if (GameObject* s = selected())
                if (auto* h = HandlerOn<IKeyHandler>(s)) {
                    h->OnKey(event.key);
                    // Leaves the switch, so a key given to the selected object does not also reach
                    // onKey.
                    break;
                }
            onKey.Invoke(event.key);
            break;
        case InputEventType::Quit:
        case InputEventType::FocusGained:  // the application's, not the UI's
        case InputEventType::FocusLost:
            break;
    }
}

}  // namespace engine
