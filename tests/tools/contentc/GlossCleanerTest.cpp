/*
 * Pins down how dictionary senses become the short text shown to a player. CleanSense tidies one
 * sense and may return nothing, CleanGloss joins the cleaned senses with semicolons, and
 * ExtractSource looks in the same raw senses for the work or author an idiom comes from. The
 * marker functions decide from the raw text whether an entry counts as an idiom, so they have to
 * see the senses before cleaning removes the marker.
 */
#include <gtest/gtest.h>

#include "tools/contentc/GlossCleaner.h"

namespace contentc {
namespace {

// One dictionary word with its raw senses and the two texts expected from them; an empty source
// means that none is named.
struct Entry {
    const char* word;
    std::vector<std::string> senses;
    const char* expl;
    const char* source;
};

// Glosses as the dictionary package holds them.
TEST(GlossCleanerTest, CleansRealEntries) {
    // Several rules meet in these entries. A pair such as 詩經|诗经 keeps its simplified half, a
    // bracketed reading after characters is dropped, and "(idiom, from X)" shrinks to "(from X)".
    // Senses that hold just a classifier or a "see also" vanish, but "also 东跑西颠" stays because it
    // gives another form.
    const Entry entries[] = {
        {"一马当先", {"(idiom) to take the lead"}, "to take the lead", ""},
        {"未雨绸缪",
         {"lit. before it rains, bind around with silk (idiom, from Book of Songs 詩經|诗经); fig. "
          "to plan ahead",
          "to prepare for a rainy day"},
         "lit. before it rains, bind around with silk (from Book of Songs 诗经); fig. to plan "
         "ahead; to prepare for a rainy day",
         "Book of Songs 诗经"},
        {"杞人忧天",
         {"lit. like the man of 杞[Qi3] who feared the sky would fall (idiom)",
          "fig. to entertain groundless fears"},
         "lit. like the man of 杞 who feared the sky would fall; fig. to entertain groundless "
         "fears",
         ""},
        {"东奔西走",
         {"to run this way and that (idiom); to rush about busily", "to bustle about",
          "also 東跑西顛|东跑西颠[dong1 pao3 xi1 dian1]"},
         "to run this way and that; to rush about busily; to bustle about; also 东跑西颠",
         ""},
        {"知己知彼",
         {"know yourself, know your enemy (idiom, from Sunzi's \"The Art of War\" "
          "孫子兵法|孙子兵法[Sun1 zi3 Bing1 fa3])"},
         "know yourself, know your enemy (from Sunzi's \"The Art of War\" 孙子兵法)",
         "Sunzi's \"The Art of War\" 孙子兵法"},
        {"民不聊生",
         {"(idiom) the people have no way to make a living (from Records of the Grand Historian "
          "史記|史记[Shi3 ji4])"},
         "the people have no way to make a living (from Records of the Grand Historian 史记)",
         "Records of the Grand Historian 史记"},
        {"不亦乐乎",
         {"lit. isn't that a joy? (quote from Confucius)", "fig. (jocular) extremely; awfully"},
         "lit. isn't that a joy? (quote from Confucius); fig. (jocular) extremely; awfully",
         "Confucius"},
        {"悬梁刺股",
         {"to study assiduously and tirelessly (idiom)",
          "see also 頭懸梁，錐刺股|头悬梁，锥刺股[tou2 xuan2 liang2 , zhui1 ci4 gu3]"},
         "to study assiduously and tirelessly",
         ""},
        {"丁宠家庭",
         {"double income family who have pets rather than children (see also 丁克[ding1 ke4])"},
         "double income family who have pets rather than children",
         ""},
        {"信用证券",
         {"instrument of credit", "letter of credit", "CL:份[fen4]"},
         "instrument of credit; letter of credit",
         ""},
        {"过关斩将",
         {"to surmount all difficulties (on the way to success) (idiom) (abbr. for "
          "過五關斬六將|过五关斩六将[guo4 wu3 guan1 zhan3 liu4 jiang4])"},
         "to surmount all difficulties (on the way to success) (abbr. for 过五关斩六将)",
         ""},
    };
    for (const Entry& e : entries) {
        // Both functions get the same uncleaned senses, so neither depends on the other having
        // run.
        EXPECT_EQ(CleanGloss(e.senses), e.expl) << e.word;
        EXPECT_EQ(ExtractSource(e.senses), e.source) << e.word;
    }
}

TEST(GlossCleanerTest, PointerSensesAndDuplicatesDisappear) {
    // A sense that merely points to another entry or gives another reading cleans to an empty
    // string, which CleanGloss then leaves out.
    EXPECT_EQ(CleanSense("variant of 一乾二淨|一干二净[yi1 gan1 er4 jing4]"), "");
    EXPECT_EQ(CleanSense("see 人字拖[ren2 zi4 tuo1]"), "");
    EXPECT_EQ(CleanSense("also pr. [yao4]"), "");
    // The classifier part goes together with the semicolon before it.
    EXPECT_EQ(CleanSense("tradition; CL:個|个[ge4],種|种[zhong3]"), "tradition");
    // With no characters in front of it the reading is part of the sentence, so it stays and its
    // digit becomes a tone mark.
    EXPECT_EQ(CleanSense("pronounced [yao4] here"), "pronounced [yào] here");
    // Duplicates are judged after cleaning: the first sense loses its marker and equals the
    // second, and the third cleans to nothing.
    EXPECT_EQ(CleanGloss({"thoroughly (idiom)", "thoroughly", "see also 乾淨|干净[gan1 jing4]"}),
              "thoroughly");
    // When each sense is a pointer the whole gloss is empty.
    EXPECT_EQ(CleanGloss({"see 乾淨|干净[gan1 jing4]"}), "");
}

TEST(GlossCleanerTest, IdiomMarkerAndSourceRules) {
    // One marked sense is enough to mark the word, wherever it stands in the list.
    EXPECT_TRUE(IsMarkedIdiom({"completely", "thoroughly (idiom)"}));
    EXPECT_TRUE(HasIdiomMarker("(idiom, from Mencius) to ..."));
    EXPECT_TRUE(HasIdiomMarker("(idiom from Zhuangzi)"));
    // "(idiomatic)" begins with the same letters as the marker, so a plain search for "(idiom"
    // would wrongly accept it.
    EXPECT_FALSE(HasIdiomMarker("an idiomatic expression (idiomatic)"));
    EXPECT_FALSE(IsMarkedIdiom({"set phrase"}));

    // A leading "the" is not part of the source name.
    EXPECT_EQ(ExtractSource({"(idiom, from the Analects) to ..."}), "Analects");
    EXPECT_EQ(ExtractSource({"(idiom from Mencius)"}), "Mencius");
    // Just "idiom and" is cut here; the rest of the bracket says something about the phrase and
    // stays.
    EXPECT_EQ(CleanSense("lit. x (idiom and traditional greeting, esp. at New Year)"),
              "lit. x (traditional greeting, esp. at New Year)");
    // A language a word was borrowed from is not a source; nor is a bare "from" phrase.
    EXPECT_EQ(ExtractSource({"souvenir (from Japanese \"omiyage\")"}), "");
    EXPECT_EQ(ExtractSource({"(from poor to rich) to prosper"}), "");
    EXPECT_EQ(ExtractSource({"(idiom, from poem by Su Dongpo 蘇東坡|苏东坡)"}),
              "poem by Su Dongpo 苏东坡");
}

}  // namespace
}  // namespace contentc
