#pragma once
// Engine log: every message has a level and is handed to every subscriber.
// Thread-safe: worker threads may log; subscribers run on the logging thread.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

class Log {
public:
    // message, stack text (may be empty), level
    using Subscriber = std::function<void(const std::string&, const std::string&, LogLevel)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message, std::string_view stack = {});
    static void Write(LogLevel level, std::string_view message, std::string_view stack = {});

    // Returns an id for Unsubscribe. Subscribers are called in registration order.
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int id);

    // Minimum level echoed to stderr (default Warning); Info echoes everything.
    static void SetEchoLevel(LogLevel level);
    static void SetEchoEnabled(bool enabled);
    // Appends every message to this file (empty path closes it). Returns false if it cannot open.
    static bool SetFile(const std::string& path);
};

}  // namespace engine
