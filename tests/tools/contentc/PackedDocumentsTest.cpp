/*
 * Feeds small documents to the checkers for the fame table, name list, localization table and the
 * two configuration files, expecting an empty Problems list for a sound one and at least one entry
 * for a broken one. The configuration test starts from the real documents in the content folder:
 * they must pass as they stand, then a parsed copy is damaged once per edit and checked again.
 * Broken cases assert only that some problem exists, not which one, so each input should differ
 * from a valid one in a single way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/contentc/PackedDocuments.h"

namespace contentc {
namespace {

// A file that cannot be opened gives an empty string, not an error, so callers assert that the
// result is not empty. Binary mode keeps the line endings as stored.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(IDIOM_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(PackedDocumentsTest, FameTableRules) {
    EXPECT_TRUE(CheckFameTable("id,fame,levelId\n1,童生,0\n2,秀才,3\n3,举人,8\n").empty());
    // The same kind of table with CRLF endings: the carriage return must not count as part of the
    // levelId cell.
    EXPECT_TRUE(CheckFameTable("id,fame,levelId\r\n1,童生,0\r\n2,秀才,3\r\n").empty());
    const char* bad[] = {
        "",                                         // no header
        "id,fame,levelId\n",                        // no rows
        "id,fame,levelId\n1,童生,0\n3,秀才,3\n",    // gap in the ids
        "id,fame,levelId\n1,童生,2\n2,秀才,3\n",    // first rung not at 0
        "id,fame,levelId\n1,童生,0\n2,秀才,0\n",    // not rising
        "id,fame,levelId\n1,童生,0\n2,,3\n",        // empty title
        "id,fame,levelId\n1,童生,zero\n",           // not an integer
        "id,fame,levelId\n1,童生\n",                // missing cell
        "id,fame,levelId\n1,童生,0\n\n2,秀才,3\n",  // row after an empty line is never read
    };
    for (const char* t : bad) EXPECT_FALSE(CheckFameTable(t).empty()) << t;
}

TEST(PackedDocumentsTest, NameListRules) {
    // The line break that ends the source is dropped, so the packed text ends with the last name
    // itself.
    EXPECT_EQ(PackNameList("张**,李*明\n"), "张**,李*明");
    EXPECT_TRUE(CheckNameList("张**,李*明,王*", 3).empty());
    EXPECT_FALSE(CheckNameList("张**,李*明,", 2).empty());  // empty last entry
    EXPECT_FALSE(CheckNameList("张**,,李*明", 2).empty());
    EXPECT_FALSE(CheckNameList("张**, 李*明", 2).empty());  // the space would show
    // The count of 2 is met here, so the repeated name is what must be reported.
    EXPECT_FALSE(CheckNameList("张**,张**", 2).empty());
    EXPECT_FALSE(CheckNameList("张**,李*明", 3).empty());  // too few
}

TEST(PackedDocumentsTest, CsvSplittingFollowsTheGame) {
    EXPECT_EQ(SplitCsvLine("k,a,,c"), (std::vector<std::string>{"k", "a", "", "c"}));
    EXPECT_EQ(SplitCsvLine("k,\"a,b\",c"), (std::vector<std::string>{"k", "a,b", "c"}));
    // Only the outer quotes go. Doubled quotes inside the cell stay doubled, unlike in common CSV
    // readers, which turn each pair into one.
    EXPECT_EQ(SplitCsvLine("k,\"say \"\"hi\"\"\",c"),
              (std::vector<std::string>{"k", "say \"\"hi\"\"", "c"}));
    // A comma at the end of the line opens one more, empty cell.
    EXPECT_EQ(SplitCsvLine("k,"), (std::vector<std::string>{"k", ""}));
}

TEST(PackedDocumentsTest, LocalizationRules) {
    const std::vector<std::string> keys = {"yue", "riqi"};
    // A row is a key and five values. The blank line and the mixed line endings are accepted, and
    // the quoted "1,2" is one value, so riqi still has five.
    EXPECT_TRUE(CheckLocalization("yue,a,b,c,d,e\r\n\nriqi,\"1,2\",b,c,d,e\n", 5, keys).empty());
    EXPECT_FALSE(CheckLocalization("yue,a,b,c,d,e\n", 5, keys).empty());  // riqi missing
    EXPECT_FALSE(CheckLocalization("yue,a,b,c,d\nriqi,a,b,c,d,e\n", 5, keys).empty());  // short row
    // Both keys are present with full rows; the second yue row is the only defect.
    EXPECT_FALSE(
        CheckLocalization("yue,a,b,c,d,e\nyue,a,b,c,d,e\nriqi,a,b,c,d,e\n", 5, keys).empty());
    EXPECT_FALSE(CheckLocalization("yue,a,b*,c,d,e\nriqi,a,b,c,d,e\n", 5, keys).empty());
}

TEST(PackedDocumentsTest, ConfigurationDocumentsAreComplete) {
    const std::string app = ReadSource("Configs/AppConfig.json");
    const std::string game = ReadSource("Configs/GameConfig/GameConfig.json");
    ASSERT_FALSE(app.empty());
    ASSERT_FALSE(game.empty());
    // Comparing with an empty list, instead of calling empty(), makes a failure print the
    // problems. If the unedited documents failed here, the edits below would prove nothing.
    EXPECT_EQ(CheckAppConfig(app), Problems{});
    EXPECT_EQ(CheckGameConfig(game), Problems{});

    struct Edit {
        const char* what;
        bool app;
        std::function<void(nlohmann::json&)> edit;
    };
    // In the range case 4294967375 is 2^32 + 79, so a plain cut to 32 bits would leave a
    // believable 79 and hide the error.
    const Edit edits[] = {
        {"missing field", true, [](nlohmann::json& j) { j.erase("channelID"); }},
        {"wrong type", true, [](nlohmann::json& j) { j["isGooglePlay"] = "no"; }},
        {"unknown key", true, [](nlohmann::json& j) { j["chanelID"] = "x"; }},
        {"no localized entry", true,
         [](nlohmann::json& j) { j["localizedConfigs"] = nlohmann::json::array(); }},
        {"url without time", true,
         [](nlohmann::json& j) {
             j["localizedConfigs"][0]["configURL"] = "https://127.0.0.1/{0}";
         }},
        {"odd event list", true,
         [](nlohmann::json& j) {
             // The braces become an array of three strings, because nlohmann builds an object only
             // from key and value pairs.
             j["trackingIOEvent"] = {"a", "b", "c"};
         }},
        {"no records", false, [](nlohmann::json& j) { j["configs"] = nlohmann::json::array(); }},
        {"nested field missing", false,
         [](nlohmann::json& j) { j["configs"][0]["redPacketConfig"].erase("debugOn"); }},
        {"ad field wrong", false,
         [](nlohmann::json& j) { j["configs"][0]["adConfigs"][0]["loadTimeout"] = 1.5; }},
        {"no ad entry", false,
         [](nlohmann::json& j) { j["configs"][0]["adConfigs"] = nlohmann::json::array(); }},
        {"float where int", false, [](nlohmann::json& j) { j["configs"][0]["MaxLives"] = 20.5; }},
        {"int past its range", false,
         [](nlohmann::json& j) { j["configs"][0]["MaxLives"] = 4294967375ull; }},
        {"ratios over 100", false,
         [](nlohmann::json& j) {
             // This is a copy, so the new label leaves the first record alone. Both records keep
             // the same ratio, and the different label stops them from being plain duplicates.
             auto second = j["configs"][0];
             second["userLabel"] = "UserB";
             j["configs"].push_back(second);
         }},
    };
    for (const Edit& e : edits) {
        // Parsing afresh on each pass keeps one edit from leaking into the next.
        nlohmann::json j = nlohmann::json::parse(e.app ? app : game);
        e.edit(j);
        const Problems p = e.app ? CheckAppConfig(j.dump()) : CheckGameConfig(j.dump());
        EXPECT_FALSE(p.empty()) << e.what;
    }
    // A root that is not an object and text that is not JSON must both come back as problems, not
    // as an exception.
    EXPECT_FALSE(CheckAppConfig("[1, 2]").empty());
    EXPECT_FALSE(CheckGameConfig("{").empty());
}

}  // namespace
}  // namespace contentc
