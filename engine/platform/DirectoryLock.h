#pragma once
// An exclusive lock on a folder, so two processes never share it: a lock file in the
// folder held open with an advisory whole-file lock. The operating system lets go when
// the holder exits or dies, so a crash leaves nothing stale behind. The holder's
// process id is written into the file for the refusal message.
//
// Two locks of one process on the same folder exclude each other too (the lock
// belongs to the open file, not to the process).
#include <string>

namespace engine {

class DirectoryLock {
public:
    enum class Status {
        Held,    // this object holds the lock
        Busy,    // another holder has it
        Failed,  // the folder or the lock file cannot be made or opened
    };

    static constexpr const char* kFileName = "instance.lock";

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Creates `dir` when missing and takes its lock without waiting (a lock already
    // held by this object is let go first). On Busy, `error` names the holder's process
    // id when known; on Failed it says why.
    Status Acquire(const std::string& dir, std::string& error);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
