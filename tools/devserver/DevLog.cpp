/*
 * Writes UTC-stamped lines to a stream chosen once in the constructor, and closes it only if it
 * was opened here, never standard error.
 */
#include "tools/devserver/DevLog.h"

#include <ctime>
#include <stdexcept>

#include "tools/devserver/DevClock.h"

namespace devserver {

DevLog::DevLog(const std::string& path) {
    if (path.empty()) {
        out_ = stderr;
        return;
    }
    out_ = std::fopen(path.c_str(), "a");
    if (!out_) throw std::runtime_error("cannot open the log file " + path);
    owned_ = true;
}

DevLog::~DevLog() {
    if (owned_) std::fclose(out_);
}

void DevLog::Line(const std::string& text) {
    const int64_t ms = SystemNowMs();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &tm);
    // Holding the lock through the flush keeps lines from different threads whole. At 1500 ms the
    // stamp reads 1970-01-01T00:00:01.500Z.
    std::lock_guard<std::mutex> lock(mu_);
    std::fprintf(out_, "%s.%03dZ %s\n", stamp, static_cast<int>(ms % 1000), text.c_str());
    std::fflush(out_);
}

}  // namespace devserver
