/*
 * Keeps the tree of game objects and spreads activity down it. SetActive flips one object's own
 * flag, then RefreshActive walks down, combining each object's flag with its parent's result and
 * calling component hooks where that result changed. Attach gives a component added to an already
 * active object the same start. Roots are ordered in a list held by the world and other objects in
 * their parent's, so sibling calls first pick the list.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::keepOnLoad() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->keepOnLoad_;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    // IsChildOf starts at the parent and is false for the object itself, hence the separate test.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // Read before the move, because afterwards the transform sits under the new parent.
    Vector3 worldPos = transform_.position();
    world_.SetParentInternal(*this, newParent);
    if (keepWorldPosition) transform_.SetPosition(worldPos);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_.RootsInternal();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    // The index counts positions after this removal: moving A to 1 in A, B, C leaves B, C and
    // gives B, A, C. Clamping lets SetAsLastSibling pass a huge index.
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

// Takes the first live child matching each part and never backtracks: with two children "a", "a/b"
// searches only the first. Inactive children count, and an empty path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* child : current->children_)
            if (child->name == part && !child->destroying_) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    world_.OnComponentAttached(*c);
    if (!activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled, destroyed or deactivated the component, or already triggered
    // OnEnable through SetEnabled, so everything is tested again.
    if (c->enabled_ && !c->destroying_ && !c->enabledCalled_ && activeInHierarchy_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk here, so a child under an inactive parent can flip its own
    // flag without any hook running.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (activeInHierarchy_ && c->enabled_ && !c->enabledCalled_ && !c->destroying_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    if (!now) world_.StopRoutinesOfObject(this);
    // Passes the current flag rather than `now`, since a hook above may have switched this object
    // again.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

}  // namespace engine
