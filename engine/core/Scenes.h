#pragma once
// Named scenes built by C++ functions, loaded at once or in the background with
// held activation (the boot screen shows progress and lets the scene in later).
#include <functional>
#include <memory>
#include <string>

namespace engine {

class World;

struct SceneLoadOperation {
    float progress = 0;                 // 0..0.9 while loading, 1 when activated
    bool allowSceneActivation = true;   // false holds the loaded scene back
    bool isDone = false;
    std::string sceneName;
};

class Scenes {
public:
    // Runs on a worker thread during a background load (expensive reads); reports its
    // own progress 0..1 through the callback (thread-safe).
    using Preload = std::function<void(const std::function<void(float)>& reportProgress)>;

    // `build` creates the scene's objects on the main thread; `preload` is optional.
    static void Register(std::string name, std::function<void(World&)> build,
                         Preload preload = {});
    static bool Has(const std::string& name);
    // Replaces the current scene at once: objects not kept on load are destroyed at the
    // end of this frame, the new scene's objects are built now.
    static bool Load(const std::string& name);
    // Starts a background load; the world activates it once loaded and allowed.
    static std::shared_ptr<SceneLoadOperation> LoadAsync(const std::string& name);
    static const std::string& ActiveScene();
    static void Reset();  // forgets registrations (tests)
};

}  // namespace engine
