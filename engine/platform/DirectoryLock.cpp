#include "engine/platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/FileAccess.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The process id written by the holder, empty when unreadable.
std::string ReadHolder(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string text(buf, static_cast<size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

}  // namespace

DirectoryLock::~DirectoryLock() {
    Release();
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DirectoryLock::Status DirectoryLock::Acquire(const std::string& dir, std::string& error) {
    Release();
    error.clear();
    const std::string file = (fs::path(dir) / kFileName).string();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Close-on-exec: a browser or helper started later must not keep the folder locked
    // after the game has gone.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int code = errno;
        error = FileAccess::WhyNotWritable(file);
        if (error.empty()) error = "cannot open " + file + ": " + std::strerror(code);
        return Status::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code == EWOULDBLOCK) {
            const std::string holder = ReadHolder(fd);
            error = holder.empty() ? "held by another process" : "held by process " + holder;
            ::close(fd);
            return Status::Busy;
        }
        error = "cannot lock " + file + ": " + std::strerror(code);
        ::close(fd);
        return Status::Failed;
    }
    // Best effort: the id only serves the message of a later refused copy.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    return Status::Held;
}

void DirectoryLock::Release() {
    if (fd_ < 0) return;
    // Closing the last descriptor of the open file lets go of the lock.
    ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
