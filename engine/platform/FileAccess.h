#pragma once
// Explains in words why a file cannot be created or opened for writing, by looking at
// the file system: the low-level error of the call that failed ("unable to open
// database file", ENOENT after a fallback) often hides the cause a person can fix.
#include <string>

namespace engine {

class FileAccess {
public:
    // The first reason found why `file` cannot be created, or opened for reading and
    // writing, together with companion files beside it: "/x is not a folder", "/x/s is a
    // folder, not a file", "the folder /x is not writable", "the folder /x is on a
    // read-only file system", ... Empty when the file system shows no reason.
    static std::string WhyNotWritable(const std::string& file);
};

}  // namespace engine
