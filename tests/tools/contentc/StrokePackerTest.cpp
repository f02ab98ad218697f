/*
 * Takes stroke data along its whole path: JSON files in a folder are packed into bytes by
 * PackStrokes, decoded by StrokeTable, and compared with the same JSON parsed directly. Further
 * cases separate a character without a file, which is merely listed as missing, from a file with
 * bad content, which is a problem. The last test damages encoded bytes and shows which damage
 * Decode refuses and which appears only when a character is looked up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "puzzle/StrokeTable.h"
#include "tools/contentc/StrokePacker.h"

namespace contentc {
namespace {

namespace fs = std::filesystem;

// Two characters in the package's form: outlines with lines, quads and a cubic, y up.
constexpr const char* kOne =
    R"({"strokes": ["M 100 400 Q 500 420 900 400 L 900 350 L 100 350 Z"],
        "medians": [[[120, 380], [880, 380]]]})";
// The second stroke holds the cubic and reaches below zero, so turning y over is tried with
// negative values as well.
constexpr const char* kTen =
    R"({"strokes": ["M 100 500 L 900 500 L 900 450 L 100 450 Z",
                    "M 480 800 C 490 600 490 300 480 -50 L 530 -50 L 530 800 Z"],
        "medians": [[[110, 475], [890, 475]], [[505, 790], [505, -40]]]})";

// Gives each test its own folder with two valid files, each named after the character it
// describes, and removes it afterwards.
class StrokePackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: the suite's tests run side by side.
        dir = fs::path(::testing::TempDir()) /
              ("stroke-packer-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early may have left a folder of the same name, and its files would
        // change which characters count as missing.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write("一.json", kOne);
        Write("十.json", kTen);
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the test goes on to read it.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(StrokePackerTest, PackedCharactersReadBackAsParsedAndMissingOnesAreListed) {
    Problems problems;
    // 十 stands in both words but is packed once: three distinct characters, two of them with
    // files, and 口 left over as missing.
    const StrokePack pack = PackStrokes(dir, CharactersOf({"一十", "十口"}), problems);
    EXPECT_EQ(problems, Problems{});
    EXPECT_EQ(pack.packed, 2u);
    EXPECT_EQ(pack.missing, std::vector<std::string>{"口"});

    auto table = StrokeTable::Decode(pack.bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 2u);
    EXPECT_FALSE(table->Has(U'口'));
    EXPECT_EQ(table->Find(U'口'), nullptr);
    for (const auto& [character, json] : {std::pair{U'一', kOne}, std::pair{U'十', kTen}}) {
        Problems own;
        // Both sides go through the same parser, so this comparison proves the encoding and
        // decoding but would not notice a wrong conversion of y. The fixed numbers further down
        // cover that.
        const auto parsed = ParseStrokeData(json, own);
        ASSERT_TRUE(parsed);
        const CharacterStrokes* packed = table->Find(character);
        ASSERT_NE(packed, nullptr);
        EXPECT_EQ(*packed, *parsed);
    }
    // y turned down: the top of the box (900) is 0, the foot (-124) is 1024.
    const CharacterStrokes& ten = *table->Find(U'十');
    ASSERT_EQ(ten.strokes.size(), 2u);
    // The median's ends at y 790 and -40 become 900 - 790 = 110 and 900 + 40 = 940, while x stays
    // as it was.
    EXPECT_EQ(ten.strokes[1].median.front(), (engine::Vector2{505, 110}));
    EXPECT_EQ(ten.strokes[1].median.back(), (engine::Vector2{505, 940}));
    // A small table stays small: a few bytes a point.
    EXPECT_LT(pack.bytes.size(), 120u);
}

TEST_F(StrokePackerTest, AnUnreadableFileIsAProblemNotASilentGap) {
    // X is not a path command. In the next file the path is fine, but the median has a single
    // point.
    Write("口.json", R"({"strokes": ["M 1 2 X"], "medians": [[[1, 2], [3, 4]]]})");
    Write("日.json", R"({"strokes": ["M 1 2 L 3 4 Z"], "medians": [[[1, 2]]]})");
    Write("月.json", "{not json");
    Problems problems;
    const StrokePack pack = PackStrokes(dir, CharactersOf({"一口日月"}), problems);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("the outline is no path"), std::string::npos);
    EXPECT_NE(problems[1].find("two points"), std::string::npos);
    EXPECT_NE(problems[2].find("not a JSON object"), std::string::npos);
    // The three bad files do not stop the run: 一 is still packed.
    EXPECT_EQ(pack.packed, 1u);
}

TEST(StrokeTableTest, DamagedBytesAreRefused) {
    std::map<char32_t, CharacterStrokes> characters;
    CharacterStroke stroke;
    stroke.outline.MoveTo({1, 2});
    stroke.outline.QuadTo({3, 4}, {5, 6});
    stroke.outline.Close();
    stroke.median = {{1, 2}, {5, 6}};
    characters[U'一'].strokes = {stroke};
    const std::string bytes = StrokeTable::Encode(characters);
    std::string error;
    // Only the first four bytes differ from a valid table, so the signature alone causes the
    // refusal.
    EXPECT_FALSE(StrokeTable::Decode("STK0" + bytes.substr(4), &error));
    EXPECT_EQ(error, "not a stroke table");
    EXPECT_FALSE(StrokeTable::Decode(bytes.substr(0, 10), &error));
    // A record cut short decodes to nothing (logged), not to a broken outline.
    auto cut = StrokeTable::Decode(bytes.substr(0, bytes.size() - 2));
    // Losing just the last two bytes gets past Decode and shows only in Find, so a lookup in a
    // decoded table can still return null for a character that was encoded.
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Find(U'一'), nullptr);
    auto whole = StrokeTable::Decode(bytes);
    ASSERT_TRUE(whole);
    ASSERT_NE(whole->Find(U'一'), nullptr);
    EXPECT_EQ(whole->Find(U'一')->strokes[0], stroke);
}

}  // namespace
}  // namespace contentc
