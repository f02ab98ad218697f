#pragma once
// Shared helpers of the puzzle tests: fixture files and a log capture.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/LogCapture.h"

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

using testsupport::LogCapture;

}  // namespace puzzle_test
