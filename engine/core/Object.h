#pragma once
// Base of everything the world owns (game objects and components), and the weak
// handle that reads a destroyed object as absent instead of dangling.
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the moment Destroy() was asked for; the object stays usable until the
    // end of the frame, when it is really removed.
    bool IsDestroying() const { return destroying_; }

    // The life token: expires when the object is deleted. Weak handles watch it.
    std::weak_ptr<void> LifeToken() const { return life_; }

protected:
    friend class World;
    bool destroying_ = false;

private:
    std::shared_ptr<int> life_;
};

// Weak handle to a world-owned object. Get() returns null once the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object)  // NOLINT: implicit from a raw pointer, like assigning a field
        : ptr_(object), life_(object ? object->LifeToken() : std::weak_ptr<void>()) {}
    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace engine
