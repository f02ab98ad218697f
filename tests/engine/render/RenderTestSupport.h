#pragma once
// Content root for rendering tests: <build>/test-content/Art -> the source art, so
// "Art/<name>" resolves to content/art/<name>.svg without the content build.
#include <filesystem>

#include "engine/core/Resources.h"

namespace engine::test {

inline void UseSourceArt() {
    namespace fs = std::filesystem;
    fs::path root = fs::path(IDIOM_BINARY_DIR) / "test-content";
    fs::path art = root / "Art";
    std::error_code ec;
    fs::create_directories(root, ec);
    if (!fs::exists(art))
        fs::create_directory_symlink(fs::path(IDIOM_SOURCE_DIR) / "content" / "art", art, ec);
    Resources::SetRoot(root);
}

}  // namespace engine::test
