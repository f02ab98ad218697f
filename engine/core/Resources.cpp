/*
 * Maps resource paths without extensions to files under a root, and prefab paths to factories, in
 * one process-wide state. Resolve lists a directory the first time it is asked about and answers
 * from that index afterwards, so files added later stay unseen until SetRoot clears it. The text
 * and byte loaders both go through Resolve.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/core/World.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct ResourceState {
    std::mutex mutex;
    fs::path root = "content";
    // directory (relative) -> stem -> file name; built lazily, one listing per directory.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> index;
    // The transparent comparator lets find() take a string_view without building a std::string.
    std::map<std::string, Resources::PrefabFactory, std::less<>> prefabs;
};

ResourceState& State() {
    static ResourceState s;
    return s;
}

bool SafeRelative(std::string_view path) {
    // Resource paths come from code and data; never let one climb out of the root.
    if (path.empty() || path.front() == '/') return false;
    fs::path p(path);
    // Whole components are compared: "a..b/c" passes, while "a/../b" is refused even though it
    // would end inside the root.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetRoot(const fs::path& root) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    s.root = root;
    // The listings describe the old root and would yield names that may not exist under the new
    // one.
    s.index.clear();
}

const fs::path& Resources::Root() { return State().root; }

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    if (!SafeRelative(path)) return std::nullopt;
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    fs::path rel(path);
    std::string dir = rel.parent_path().generic_string();
    std::string stem = rel.filename().string();
    auto it = s.index.find(dir);
    if (it == s.index.end()) {
        std::unordered_map<std::string, std::string> files;
        // With an error code, a missing directory gives an empty iteration instead of an
        // exception. The empty listing is cached too, so later lookups there fail without touching
        // the disk.
        std::error_code ec;
        for (auto& entry : fs::directory_iterator(s.root / dir, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            std::string name = entry.path().filename().string();
            // The key ends at the first dot, so "a.b.json" is found as "a". Keys hold no dots,
            // hence a request that includes the extension finds nothing.
            size_t dot = name.find('.');
            std::string key = dot == std::string::npos ? name : name.substr(0, dot);
            files.emplace(key, name);  // first wins when two extensions share a stem
        }
        it = s.index.emplace(dir, std::move(files)).first;
    }
    auto f = it->second.find(stem);
    if (f == it->second.end()) return std::nullopt;
    return s.root / dir / f->second;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    // Binary mode keeps the bytes as stored, which LoadBytes relies on.
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

void Resources::RegisterPrefab(std::string path, PrefabFactory factory) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    // Registering a path again replaces its factory.
    s.prefabs[std::move(path)] = std::move(factory);
}

bool Resources::HasPrefab(std::string_view path) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.prefabs.find(path) != s.prefabs.end();
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent, World* world) {
    // The factory is copied out and called after the lock is released. It may call Instantiate for
    // nested prefabs, and locking this non-recursive mutex twice on one thread would deadlock.
    PrefabFactory factory;
    {
        ResourceState& s = State();
        std::lock_guard lock(s.mutex);
        auto it = s.prefabs.find(path);
        if (it == s.prefabs.end()) return nullptr;
        factory = it->second;
    }
    // An explicit world wins over the parent's, and the parent's over the current one.
    World* w = world ? world : (parent ? &parent->world() : World::Current());
    if (!w) return nullptr;
    return factory(*w, parent);
}

void Resources::ClearPrefabs() {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    s.prefabs.clear();
}

}  // namespace engine
