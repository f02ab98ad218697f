#pragma once
// Packed content by resource path. A path such as "Data/Level/Level_12" or
// "idioms" names the one file under the content root whose name is the path plus
// an extension ("Data/Level/Level_12.json"). Prefab templates are C++ factories
// registered under their resource paths ("Prefabs/UI/Window/GameEndWindow").
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;

class Resources {
public:
    using PrefabFactory = std::function<GameObject*(World&, GameObject* parent)>;

    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The file that backs a resource path, or nothing when absent.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<unsigned char>> LoadBytes(std::string_view path);

    static void RegisterPrefab(std::string path, PrefabFactory factory);
    static bool HasPrefab(std::string_view path);
    // Builds a fresh copy of the template under `parent` (null = root) in World::Current()
    // (or `world`). Null when no template is registered under that path.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr,
                                   World* world = nullptr);
    static void ClearPrefabs();
};

}  // namespace engine
