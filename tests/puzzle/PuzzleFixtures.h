#pragma once
// Shared helpers of the puzzle tests: fixture files and a log capture.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace puzzle_test {

inline std::string FixturesDir() {
    return std::string(IDIOM_FIXTURES_DIR) + "/puzzle";
}

inline std::string ReadFixture(const std::string& relative) {
    std::ifstream in(FixturesDir() + "/" + relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Collects error lines written to the engine log while alive.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::Subscribe(
            [this](const std::string& msg, const std::string&, engine::LogLevel level) {
                if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception)
                    errors.push_back(msg);
                else
                    infos.push_back(msg);
            });
    }
    ~LogCapture() { engine::Log::Unsubscribe(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool HasError(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors;
    std::vector<std::string> infos;

private:
    int id_ = 0;
};

}  // namespace puzzle_test
