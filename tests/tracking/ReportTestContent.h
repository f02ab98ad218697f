#pragma once
// A copy of the packed content's build configuration whose report endpoints point at
// a test server; the content root is switched to the copy while alive.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "config/AppConfig.h"
#include "engine/core/Resources.h"
#include "tests/engine/platform/TestTls.h"

namespace report_test {

class ReportContent {
public:
    ReportContent(const std::string& eventUrl, const std::string& errorUrl)
        : dir_(engine::test::MakeTempDir("report-content")) {
        std::ifstream in(std::string(IDIOM_FIXTURES_DIR) + "/../../content/Configs/AppConfig.json");
        nlohmann::json doc = nlohmann::json::parse(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        doc["eventReportUrl"] = eventUrl;
        doc["errorReportUrl"] = errorUrl;
        std::filesystem::create_directories(dir_ + "/Configs");
        std::ofstream(dir_ + "/Configs/AppConfig.json") << doc.dump(2);
        engine::Resources::SetRoot(dir_);
        MorvikGames::BuildTools::Config::AppConfig::ResetInstance();
    }
    ~ReportContent() {
        MorvikGames::BuildTools::Config::AppConfig::ResetInstance();
        std::filesystem::remove_all(dir_);
    }

private:
    std::string dir_;
};

}  // namespace report_test
