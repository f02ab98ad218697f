#include <gtest/gtest.h>

#include "tools/contentc/Pinyin.h"

namespace contentc {
namespace {

struct Case {
    const char* numbered;
    const char* marked;
};

TEST(PinyinTest, MarksDictionaryEntries) {
    const Case cases[] = {
        {"yi1 ma3 dang1 xian1", "yī mǎ dāng xiān"},       // 一马当先
        {"lu:4 shui3 qing1 shan1", "lǜ shuǐ qīng shān"},  // 绿水青山: u: is ü
        {"gou3 ji2 tiao4 qiang2", "gǒu jí tiào qiáng"},   // ou -> o, ao -> a
        {"wei4 yu3 chou2 mou2", "wèi yǔ chóu móu"},       // e before i; ou -> o
        {"zhi1 shi5 chan3 quan2", "zhī shi chǎn quán"},   // neutral tone has no mark
        {"xue2 er2 bu4 yan4", "xué ér bù yàn"},
        {"jiu3 gui4 huo4 lu:e4", "jiǔ guì huò lüè"},  // last vowel; ü with e -> e
        {"nv3 lv4", "nǚ lǜ"},                         // v is ü
        {"Qi3 ren2 you1 tian1", "Qǐ rén yōu tiān"},   // capitals keep their case
        {"Ou1 yang2 E2", "Ōu yáng É"},
        {"m2 ng3 hm4", "m\u0301 n\u030Cg hm\u0300"},  // vowel-less syllables
        {"yi1  ma3", "yī mǎ"},                        // runs of spaces collapse
    };
    for (const Case& c : cases) {
        auto got = ToneMarkPinyin(c.numbered);
        ASSERT_TRUE(got.has_value()) << c.numbered;
        EXPECT_EQ(*got, c.marked) << c.numbered;
    }
}

TEST(PinyinTest, RejectsWhatIsNotASyllable) {
    for (const char* bad : {"san1 C", "yi1 ,", "ma", "ma6", "ma0", "3C", "u:", "x:u1", ""}) {
        EXPECT_FALSE(ToneMarkPinyin(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace contentc
