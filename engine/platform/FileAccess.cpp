#include "engine/platform/FileAccess.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Empty when files can be made in `dir`, else why not.
std::string WhyFolderNotWritable(const fs::path& dir) {
    if (::access(dir.c_str(), W_OK | X_OK) == 0) return {};
    if (errno == EROFS) return "the folder " + dir.string() + " is on a read-only file system";
    return "the folder " + dir.string() + " is not writable (" + std::strerror(errno) + ")";
}

}  // namespace

std::string FileAccess::WhyNotWritable(const std::string& file) {
    std::error_code ec;
    const fs::path target(file);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";

    // The nearest part of the folder chain that is there decides whether the rest can
    // be made.
    fs::path existing = dir;
    while (!fs::exists(existing, ec) && existing.has_parent_path() &&
           existing.parent_path() != existing)
        existing = existing.parent_path();
    if (fs::exists(existing, ec) && !fs::is_directory(existing, ec))
        return existing.string() + " is not a folder";
    if (existing != dir) {
        std::string why = WhyFolderNotWritable(existing);
        if (!why.empty()) return why + ", so " + dir.string() + " cannot be made";
        return "the folder " + dir.string() + " does not exist";
    }

    if (fs::is_directory(target, ec)) return file + " is a folder, not a file";
    if (fs::exists(target, ec) && ::access(file.c_str(), R_OK | W_OK) != 0) {
        if (errno == EROFS) return file + " is on a read-only file system";
        return file + " cannot be read and written (" + std::strerror(errno) + ")";
    }
    // Even an existing file needs its folder writable: journals and locks go beside it.
    return WhyFolderNotWritable(dir);
}

}  // namespace engine
