/*
 * Builds the idiom table from small dictionaries and word counts, then reads the written JSON back
 * with the game's own parsers. BuildIdiomTable filters the entries, merges those that share a word
 * and sorts them, so that the front of the table holds marked idioms and admitted phrases and
 * plain set phrases follow. Position in the table is the idiom's id, which makes the order part of
 * the result. ShortenGloss and IdiomTableToJson cover the later steps, fitting the text to the
 * window and packing it.
 */
#include <gtest/gtest.h>

#include "puzzle/IdiomTable.h"
#include "puzzle/WordIndex.h"
#include "tools/contentc/GlossCleaner.h"
#include "tools/contentc/IdiomTable.h"
#include "tools/contentc/Utf8.h"

namespace contentc {
namespace {

// Keeps the dictionary's column order, so the entries below read like dictionary lines.
CedictEntry E(std::string trad, std::string simp, std::string pinyin,
              std::vector<std::string> senses) {
    return {std::move(trad), std::move(simp), std::move(pinyin), std::move(senses)};
}

// Reduces a table to its words, so one comparison covers both the selection and the order.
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
    // The book list is wrapped in a script assignment and has CRLF line ends; the parser must see
    // through both, or the first word and the counts would be lost.
    const WordFrequency book = WordFrequency::Parse(
        "let data = `与此同时\t900\r\n莫名其妙\t500\r\n有限公司\t700\r\n一马当先\t100\r\n"
        "太麻里乡\t50\r\n");
    const WordFrequency film = WordFrequency::Parse("有限公司\t3\t9\n三心二意\t7\t1\n");
    IdiomTableStats st;
    // A minimum of 3 is met by the four marked idioms. Five-character words, words with Latin
    // letters, readings of five syllables and entries whose gloss cleans to nothing are dropped.
    // An unmarked phrase must also appear in a corpus and have no capital in its reading, so 太麻里乡
    // goes in spite of its count of 50.
    const auto table = BuildIdiomTable(entries, book, film, 3, {}, &st);
    // Marked idioms by book count, then film count, then dictionary order; then phrases.
    EXPECT_EQ(Words(table), (std::vector<std::string>{"莫名其妙", "一马当先", "三心二意",
                                                      "未雨绸缪", "与此同时", "有限公司"}));
    // 三心二意 has two entries but counts once, as a marked idiom.
    EXPECT_EQ(st.markedIdioms, 4u);
    EXPECT_EQ(st.setPhrases, 2u);
    // The marked entry speaks for a word that has several.
    EXPECT_EQ(table[2].pron, "sān xīn liǎng yì");
    EXPECT_EQ(table[2].expl, "of two minds");
    EXPECT_TRUE(table[0].markedIdiom);
    EXPECT_FALSE(table[5].markedIdiom);

    // Set phrases fill no shortfall of the prefix that boards are seeded from.
    EXPECT_THROW(BuildIdiomTable(entries, book, film, 5), IdiomTableError);
}

TEST(IdiomTableTest, AdmittedPhrasesJoinThePrefixAndReadingsAreLowered) {
    const std::vector<CedictEntry> entries = {
        E("杞人憂天", "杞人忧天", "Qi3 ren2 you1 tian1", {"(idiom) needless worry"}),
        E("株式會社", "株式会社", "zhu1 shi4 hui4 she4", {"joint-stock company"}),
        E("堅定不移", "坚定不移", "jian1 ding4 bu4 yi2", {"firm and unwavering"}),
        E("資本市場", "资本市场", "zi1 ben3 shi4 chang3", {"capital market"}),
    };
    // Both nouns have higher counts than the two prefix words, so sorting by count alone would put
    // them in front.
    const WordFrequency book =
        WordFrequency::Parse("株式会社\t900\n资本市场\t800\n坚定不移\t700\n杞人忧天\t100\n");
    IdiomTableStats st;
    // The list holds one usable phrase, one word that is no entry and one that is already a marked
    // idiom. With the admitted phrase the prefix reaches the 2 asked for.
    const auto table =
        BuildIdiomTable(entries, book, {}, 2, {"坚定不移", "未见此词", "杞人忧天"}, &st);
    // The admitted phrase is seeded with the idioms; plain nouns follow the prefix.
    EXPECT_EQ(Words(table),
              (std::vector<std::string>{"坚定不移", "杞人忧天", "株式会社", "资本市场"}));
    // genuine covers marked idioms and admitted phrases alike, while markedIdiom tells whether the
    // dictionary itself had the marker.
    EXPECT_TRUE(table[0].genuine);
    EXPECT_FALSE(table[0].markedIdiom);
    EXPECT_FALSE(table[2].genuine);
    EXPECT_EQ(st.admitted, 1u);
    EXPECT_EQ(st.markedIdioms, 1u);
    // A listed word that is no entry, or one already marked, is reported.
    EXPECT_EQ(st.admittedUnknown, (std::vector<std::string>{"未见此词", "杞人忧天"}));
    // A capital in the reading drops an unmarked entry as a proper noun, but a marked idiom stays
    // and has its reading lowered, here Qi3 to qǐ.
    EXPECT_EQ(table[1].pron, "qǐ rén yōu tiān");
    EXPECT_EQ(st.loweredReadings, 1u);
}

TEST(IdiomTableTest, LongGlossesAreShortenedForTheWindow) {
    const std::string two = "to plan ahead; to prepare for a rainy day";
    // The text has 41 characters, so a limit of 100 leaves it as it is.
    EXPECT_EQ(ShortenGloss(two, 100), two);
    EXPECT_EQ(ShortenGloss(two, 20), "to plan ahead");  // whole senses while they fit
    const std::string one = "a very long single sense about nothing at all";
    const std::string cut = ShortenGloss(one, 20);
    // A single sense has to be cut inside. The cut falls between words: 18 characters plus the
    // ellipsis make 19, and adding "sense" would pass 20.
    EXPECT_EQ(cut, "a very long single…");
    // The limit is in characters. The ellipsis takes three bytes, so the same text is 21 bytes
    // long and cut.size() would be over the limit.
    EXPECT_LE(DecodeUtf8(cut).size(), 20u);
}

TEST(IdiomTableTest, JsonIsTheGamesIdiomTable) {
    std::vector<IdiomRecord> table = {
        {"yī mǎ dāng xiān", "一马当先", "", "to take the lead", true, true, "", false},
        {"wèi yǔ chóu móu", "未雨绸缪", "Book of Songs 诗经", "say \"plan\" ahead", true, true, "",
         false},
        {"yī shì tóng rén", "一视同仁", "《韩愈·原人》", "平等看待，不分厚薄。", true, true,
         "to treat everyone equally", true}};
    const std::string json = IdiomTableToJson(table);
    // Reading with the game's parser proves that the keys written here are the ones the game looks
    // for.
    const TempIdioms parsed = WordIndex::ParseTable(json);
    ASSERT_EQ(parsed.idioms.size(), 3u);
    EXPECT_EQ(parsed.idioms[2].gloss, "to treat everyone equally");
    EXPECT_EQ(json.find("\"gloss\":\"\""), std::string::npos);  // no empty gloss keys
    EXPECT_EQ(parsed.idioms[1].word, "未雨绸缪");
    EXPECT_EQ(parsed.idioms[1].source, "Book of Songs 诗经");
    // The quotes inside the text must be escaped on writing and come back unchanged.
    EXPECT_EQ(parsed.idioms[1].expl, "say \"plan\" ahead");
    EXPECT_EQ(parsed.idioms[0].pron, "yī mǎ dāng xiān");
    // The same table must give the same bytes each time it is written.
    EXPECT_EQ(IdiomTableToJson(table), json);
}

TEST(IdiomTableTest, TheTraditionalColumnGoesIntoThePackedTableAndPlayReadsIt) {
    const std::vector<CedictEntry> entries = {
        E("千鈞一髮", "千钧一发", "qian1 jun1 yi1 fa4", {"(idiom) a hair's breadth"}),
        E("一髮千鈞", "一发千钧", "yi1 fa4 qian1 jun1", {"(idiom) in imminent peril"}),
        // A form that does not line up character by character is not carried.
        E("三人行必有我師", "三人同行", "san1 ren2 tong2 xing2", {"(idiom) made up"}),
    };
    // Marked idioms need no corpus count. With no counts at all the three keep their dictionary
    // order, so the indexes below match the entries.
    const auto table = BuildIdiomTable(entries, {}, {}, 3);
    ASSERT_EQ(table.size(), 3u);
    // 发 is the simplified form of both 發 and 髮, so the traditional spelling cannot be worked out
    // from the word and has to be carried along.
    EXPECT_EQ(table[0].traditional, "千鈞一髮");
    EXPECT_EQ(table[1].traditional, "一髮千鈞");
    // Seven traditional characters cannot be paired with four simplified ones. The idiom stays in
    // the table and just this field is left empty.
    EXPECT_EQ(table[2].traditional, "");
    const std::string json = IdiomTableToJson(table);
    EXPECT_EQ(json.find("三人行"), std::string::npos);

    const IdiomTable packed = IdiomTable::Parse(json);
    ASSERT_EQ(packed.idioms.size(), 3u);
    EXPECT_EQ(packed.idioms[0].trad, "千鈞一髮");
    EXPECT_EQ(packed.idioms[0].word, "千钧一发");
    EXPECT_EQ(packed.idioms[2].trad, "");
    // The form must also survive the conversion from the packed table to records.
    EXPECT_EQ(packed.ToRecords().idioms[1].trad, "一髮千鈞");

    // A table packed before the column still loads; its idioms have no form.
    const IdiomTable old = IdiomTable::Parse(
        R"({"idioms":[{"pron":"yī fà qiān jūn","word":"一发千钧","source":"","expl":"x"}]})");
    ASSERT_EQ(old.idioms.size(), 1u);
    EXPECT_EQ(old.idioms[0].word, "一发千钧");
    EXPECT_TRUE(old.idioms[0].trad.empty());
}

}  // namespace
}  // namespace contentc
