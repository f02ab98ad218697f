#pragma once
// Eager plain singleton: the one T is made with T's default constructor on first use
// of Instance. A subclass with a non-public constructor befriends Singleton<T>.
namespace morvik {

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
};

class IManager {
public:
    virtual ~IManager() = default;
    virtual void Init() = 0;
};

// A plain singleton its owner starts with Init() once it is ready.
template <class T>
class Manager : public Singleton<T>, public IManager {
public:
    void Init() override {}

protected:
    Manager() = default;
};

}  // namespace morvik
