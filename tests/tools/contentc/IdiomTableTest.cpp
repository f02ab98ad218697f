#include <gtest/gtest.h>

#include "puzzle/WordIndex.h"
#include "tools/contentc/IdiomTable.h"

namespace contentc {
namespace {

CedictEntry E(std::string trad, std::string simp, std::string pinyin,
              std::vector<std::string> senses) {
    return {std::move(trad), std::move(simp), std::move(pinyin), std::move(senses)};
}

std::vector<std::string> Words(const std::vector<IdiomRecord>& table) {
    std::vector<std::string> out;
    for (const auto& r : table) out.push_back(r.word);
    return out;
}

TEST(IdiomTableTest, IdiomsFirstByFrequencyThenSetPhrases) {
    const std::vector<CedictEntry> entries = {
        E("一馬當先", "一马当先", "yi1 ma3 dang1 xian1", {"(idiom) to take the lead"}),
        E("與此同時", "与此同时", "yu3 ci3 tong2 shi2", {"at the same time"}),
        E("莫名其妙", "莫名其妙", "mo4 ming2 qi2 miao4", {"baffling (idiom)"}),
        E("未雨綢繆", "未雨绸缪", "wei4 yu3 chou2 mou2", {"to plan ahead (idiom)"}),
        E("有限公司", "有限公司", "you3 xian4 gong1 si1", {"limited company"}),
        E("太麻里鄉", "太麻里乡", "Tai4 ma2 li3 xiang1", {"Taimali township"}),  // proper noun
        E("生僻詞語", "生僻词语", "sheng1 pi4 ci2 yu3", {"rare phrase"}),        // in no corpus
        E("三心二意", "三心二意", "san1 xin1 er4 yi4", {"in two minds"}),  // unmarked first...
        E("三心兩意", "三心二意", "san1 xin1 liang3 yi4",
          {"of two minds (idiom)"}),  // ...then marked
        E("五個字的詞", "五个字的词", "wu3 ge4 zi4 de5 ci2", {"five characters (idiom)"}),
        E("卡拉OK", "卡拉OK", "ka3 la1 O K", {"karaoke"}),
        E("兒化詞語", "儿化词语", "er2 hua4 ci2 yu3 r5", {"five syllables (idiom)"}),
        E("一乾二淨", "一干二净", "yi1 gan1 er4 jing4", {"see 乾淨|干净[gan1 jing4]"}),
    };
    const WordFrequency book = WordFrequency::Parse(
        "let data = `与此同时\t900\r\n莫名其妙\t500\r\n有限公司\t700\r\n一马当先\t100\r\n"
        "太麻里乡\t50\r\n");
    const WordFrequency film = WordFrequency::Parse("有限公司\t3\t9\n三心二意\t7\t1\n");
    IdiomTableStats st;
    const auto table = BuildIdiomTable(entries, book, film, 3, &st);
    // Marked idioms by book count, then film count, then dictionary order; then phrases.
    EXPECT_EQ(Words(table), (std::vector<std::string>{"莫名其妙", "一马当先", "三心二意",
                                                      "未雨绸缪", "与此同时", "有限公司"}));
    EXPECT_EQ(st.markedIdioms, 4u);
    EXPECT_EQ(st.setPhrases, 2u);
    // The marked entry speaks for a word that has several.
    EXPECT_EQ(table[2].pron, "sān xīn liǎng yì");
    EXPECT_EQ(table[2].expl, "of two minds");
    EXPECT_TRUE(table[0].markedIdiom);
    EXPECT_FALSE(table[5].markedIdiom);

    EXPECT_THROW(BuildIdiomTable(entries, book, film, 7), IdiomTableError);
}

TEST(IdiomTableTest, JsonIsTheGamesIdiomTable) {
    std::vector<IdiomRecord> table = {
        {"yī mǎ dāng xiān", "一马当先", "", "to take the lead", true},
        {"wèi yǔ chóu móu", "未雨绸缪", "Book of Songs 诗经", "say \"plan\" ahead", true}};
    const std::string json = IdiomTableToJson(table);
    const TempIdioms parsed = WordIndex::ParseTable(json);
    ASSERT_EQ(parsed.idioms.size(), 2u);
    EXPECT_EQ(parsed.idioms[1].word, "未雨绸缪");
    EXPECT_EQ(parsed.idioms[1].source, "Book of Songs 诗经");
    EXPECT_EQ(parsed.idioms[1].expl, "say \"plan\" ahead");
    EXPECT_EQ(parsed.idioms[0].pron, "yī mǎ dāng xiān");
    EXPECT_EQ(IdiomTableToJson(table), json);
}

}  // namespace
}  // namespace contentc
