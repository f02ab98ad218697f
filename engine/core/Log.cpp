/*
 * Sends each message to the console, an optional file and the subscribers, in that order. All of
 * it shares one LogState guarded by a mutex. Write does the console and file output under the
 * lock, so lines from different threads do not mix, then calls a copy of the subscriber list after
 * releasing it. The console filters by level and folds repeats.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Subscriber>> subscribers;
    int nextId = 1;
    LogLevel echoLevel = LogLevel::Warning;
    bool echo = true;
    std::ofstream file;
    // The console shows a message repeated back to back once, then how often it came:
    // a retry loop must not bury everything else. File and subscribers get every line.
    std::string lastEcho;
    LogLevel lastEchoLevel = LogLevel::Info;
    int repeats = 0;
};

LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(std::string_view message, std::string_view stack) {
    Write(LogLevel::Exception, message, stack);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stack) {
    LogState& s = State();
    // Being a copy, it can still call a subscriber that another thread removes meanwhile.
    std::vector<Subscriber> snapshot;
    std::string text(message);
    std::string stackText(stack);
    {
        std::lock_guard lock(s.mutex);
        // Relies on LogLevel being declared from least to most severe.
        if (s.echo && level >= s.echoLevel) {
            // Only the text is compared, not the level. A, A, A, B prints A once, then "2 more
            // times", then B; the count waits until a different message is echoed. Messages below
            // the echo level do not interrupt a run.
            if (text == s.lastEcho) {
                ++s.repeats;
            } else {
                if (s.repeats > 0)
                    std::cerr << "[" << LogLevelName(s.lastEchoLevel) << "] (the message above came "
                              << s.repeats << " more times)\n";
                s.repeats = 0;
                s.lastEcho = text;
                s.lastEchoLevel = level;
                std::cerr << "[" << LogLevelName(level) << "] " << text << "\n";
            }
        }
        if (s.file.is_open()) {
            s.file << "[" << LogLevelName(level) << "] " << text << "\n";
            if (!stackText.empty()) s.file << stackText << "\n";
            // Flushed per message, so the lines already written survive a crash of the process.
            s.file.flush();
        }
        snapshot.reserve(s.subscribers.size());
        for (auto& entry : s.subscribers) snapshot.push_back(entry.second);
    }
    // Outside the lock so a subscriber may log or unsubscribe without deadlock.
    for (auto& subscriber : snapshot) subscriber(text, stackText, level);
}

int Log::Subscribe(Subscriber subscriber) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused after Unsubscribe, which ignores an id it does not find.
    int id = s.nextId++;
    s.subscribers.emplace_back(id, std::move(subscriber));
    return id;
}

void Log::Unsubscribe(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.subscribers, [id](const auto& e) { return e.first == id; });
}

void Log::SetEchoLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().echoLevel = level;
}

void Log::SetEchoEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().echo = enabled;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    // The previous file is already closed here, so an empty path simply turns file output off and
    // counts as success.
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

}  // namespace engine
