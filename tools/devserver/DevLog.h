#pragma once
// The devserver's log: one timestamped line per entry, to a file (appended) or to
// standard error. Callers never pass request bodies, keys or personal details.
#include <cstdio>
#include <mutex>
#include <string>

namespace devserver {

class DevLog {
public:
    // Empty `path`: standard error. Throws std::runtime_error when the file cannot be opened.
    explicit DevLog(const std::string& path);
    ~DevLog();
    DevLog(const DevLog&) = delete;
    DevLog& operator=(const DevLog&) = delete;

    void Line(const std::string& text);

private:
    std::mutex mu_;
    FILE* out_ = nullptr;
    bool owned_ = false;
};

}  // namespace devserver
