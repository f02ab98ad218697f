#pragma once
// A headless game run on the build's packed content, for benchmarks that need the game
// as it assembles itself: the options, a data folder of the bench's own, and the way
// from the boot screen to the home screen.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "game/HomeScene.h"

namespace bench {

inline const std::filesystem::path& ContentTree() {
    static const std::filesystem::path tree = std::filesystem::path(IDIOM_BINARY_DIR) / "content";
    return tree;
}

inline bool HasContent() {
    return std::filesystem::exists(ContentTree() / "idioms.json");
}

// A folder of this process's own under the system's temporary folder: a bench never
// writes into the build tree.
inline std::filesystem::path DataFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("idiom-bench-" + name + "-" + std::to_string(static_cast<long>(getpid())));
}

// The default window size (540 x 960) and the null renderer.
inline CommandLine HeadlessOptions(const std::filesystem::path& data) {
    CommandLine options;
    options.headless = true;
    options.content = ContentTree().string();
    options.data = data.string();
    return options;
}

// Boot screen -> consent -> play -> first home frame.
inline bool ReachHome(app::GameSession& session) {
    for (int i = 0; i < 5000; ++i) {
        if (!session.Frame()) return false;
        if (engine::Scenes::ActiveScene() == "MainScene") return session.Frame();
        if (HomeScene* boot = session.world().FindObjectOfType<HomeScene>();
            boot && boot->async && !boot->progressGroup->activeSelf()) {
            boot->privacyToggle->SetIsOn(true);
            boot->PerformTransition();
        }
    }
    return false;
}

}  // namespace bench
