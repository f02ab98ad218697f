#pragma once
// Records the engine log lines written while it is alive, for tests that check what was
// reported. Lines may come from worker threads, so every read takes the lock.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

struct LogLine {
    std::string text;
    engine::LogLevel level;
};

class LogCapture {
public:
    // Quiet: the console echo is switched off meanwhile (for tests that log on purpose).
    enum class Echo { Keep, Quiet };

    explicit LogCapture(Echo echo = Echo::Keep) : quiet_(echo == Echo::Quiet) {
        if (quiet_) engine::Log::SetEchoEnabled(false);
        id_ = engine::Log::Subscribe(
            [this](const std::string& m, const std::string&, engine::LogLevel l) {
                std::lock_guard<std::mutex> lock(mu_);
                lines_.push_back({m, l});
            });
    }
    ~LogCapture() {
        engine::Log::Unsubscribe(id_);
        if (quiet_) engine::Log::SetEchoEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const {
        std::lock_guard<std::mutex> lock(mu_);
        return lines_;
    }
    // Texts of the lines at `level`; errors also take exceptions.
    std::vector<std::string> Texts(engine::LogLevel level) const {
        std::lock_guard<std::mutex> lock(mu_);
        std::vector<std::string> out;
        for (const auto& l : lines_)
            if (Matches(l.level, level)) out.push_back(l.text);
        return out;
    }
    std::vector<std::string> Errors() const { return Texts(engine::LogLevel::Error); }
    int CountOf(const std::string& text) const {
        std::lock_guard<std::mutex> lock(mu_);
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                               [&](const LogLine& l) { return l.text == text; }));
    }
    bool Has(const std::string& text) const { return CountOf(text) > 0; }
    bool Has(const std::string& text, engine::LogLevel level) const {
        return Any([&](const LogLine& l) { return l.level == level && l.text == text; });
    }
    bool HasPrefix(const std::string& prefix, engine::LogLevel level) const {
        return Any([&](const LogLine& l) { return l.level == level && l.text.rfind(prefix, 0) == 0; });
    }
    // An error or exception line that contains `part`.
    bool HasError(const std::string& part) const {
        return Any([&](const LogLine& l) {
            return Matches(l.level, engine::LogLevel::Error) && l.text.find(part) != std::string::npos;
        });
    }

private:
    static bool Matches(engine::LogLevel actual, engine::LogLevel wanted) {
        return actual == wanted ||
               (wanted == engine::LogLevel::Error && actual == engine::LogLevel::Exception);
    }
    template <typename Pred>
    bool Any(Pred pred) const {
        std::lock_guard<std::mutex> lock(mu_);
        return std::any_of(lines_.begin(), lines_.end(), pred);
    }

    bool quiet_;
    int id_ = 0;
    mutable std::mutex mu_;
    std::vector<LogLine> lines_;
};

}  // namespace testsupport
