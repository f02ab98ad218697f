/*
 * Checks how dictionary text becomes CedictEntry values, first line by line and then as whole
 * files. ParseCedictLine answers an unusable line with an empty optional, while ParseCedictData
 * tells two file layouts apart and throws CedictFormatError when a module is malformed.
 */
#include <gtest/gtest.h>

#include "tools/contentc/CedictEntry.h"

namespace contentc {
namespace {

TEST(CedictEntryTest, ParsesTheDictionaryLineFormat) {
    // Slashes split senses and semicolons do not, so this line gives two senses. The closing \r
    // must not turn into a third.
    auto e = ParseCedictLine(
        "未雨綢繆 未雨绸缪 [wei4 yu3 chou2 mou2] /lit. before it rains, bind around with silk "
        "(idiom, from Book of Songs 詩經|诗经); fig. to plan ahead/to prepare for a rainy day/\r");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->traditional, "未雨綢繆");
    EXPECT_EQ(e->simplified, "未雨绸缪");
    EXPECT_EQ(e->pinyin, "wei4 yu3 chou2 mou2");
    ASSERT_EQ(e->senses.size(), 2u);
    EXPECT_EQ(e->senses[1], "to prepare for a rainy day");

    EXPECT_FALSE(ParseCedictLine("# CC-CEDICT").has_value());
    EXPECT_FALSE(ParseCedictLine("").has_value());
    EXPECT_FALSE(ParseCedictLine("一马当先 [yi1 ma3 dang1 xian1] /x/").has_value());  // one form
    // Both forms and the reading are there, but a line without senses is no entry.
    EXPECT_FALSE(ParseCedictLine("一馬當先 一马当先 [yi1 ma3 dang1 xian1]").has_value());
}

TEST(CedictEntryTest, ReadsThePackageModuleAndTheTextForm) {
    const std::string module =
        "export default {\"all\":[[\"一馬當先\",\"一马当先\",\"yi1 ma3 dang1 xian1\","
        "\"(idiom) to take the lead\",[],[]],[\"一乾二淨\",\"一干二净\",\"yi1 gan1 er4 jing4\","
        "[\"thoroughly (idiom)\",\"completely\"],[],[]]],\"variantLookup\":[]}";
    // The fourth element of a module entry may be one string or an array of strings; both end up
    // as a list of senses.
    const auto fromModule = ParseCedictData(module);
    ASSERT_EQ(fromModule.size(), 2u);
    EXPECT_EQ(fromModule[0].senses, std::vector<std::string>{"(idiom) to take the lead"});
    EXPECT_EQ(fromModule[1].senses, (std::vector<std::string>{"thoroughly (idiom)", "completely"}));

    const auto fromText = ParseCedictData(
        "# header\n一馬當先 一马当先 [yi1 ma3 dang1 xian1] /(idiom) to take the lead/\n\n"
        "一乾二淨 一干二净 [yi1 gan1 er4 jing4] /thoroughly (idiom)/completely/\n");
    ASSERT_EQ(fromText.size(), 2u);
    EXPECT_EQ(fromText[1].simplified, "一干二净");
    EXPECT_EQ(fromText[1].senses, fromModule[1].senses);

    // Three failures at different depths: "all" is no array, an entry has the wrong shape, and the
    // text is not JSON.
    EXPECT_THROW(ParseCedictData("export default {\"all\": 3}"), CedictFormatError);
    EXPECT_THROW(ParseCedictData("export default {\"all\":[[1,2]]}"), CedictFormatError);
    EXPECT_THROW(ParseCedictData("export default {oops"), CedictFormatError);
}

}  // namespace
}  // namespace contentc
