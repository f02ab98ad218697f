// Checks the packed content tree the build wrote (build/content): the idiom
// table, every level file, the documents and the sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "config/GameplayConstants.h"
#include "engine/core/Json.h"
#include "puzzle/LevelData.h"
#include "puzzle/StrokeTable.h"
#include "puzzle/WordIndex.h"
#include "tools/contentc/LevelValidator.h"
#include "tools/contentc/PackedDocuments.h"
#include "tools/contentc/RankArt.h"
#include "tools/contentc/Utf8.h"
#include "tools/contentc/WavSynth.h"

namespace contentc {
namespace {

namespace fs = std::filesystem;

// The number of levels the content tree must hold. It drives the loading loop, the check that
// there is no further level and the number of blocks in the difficulty check.
constexpr int kLevels = 5489;

// Opens in binary mode, so line ends and sound data arrive unchanged. A file that cannot be opened
// gives an empty string, and the checks on the content then fail.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Shares one parsed idiom table among the tests. The tree is a build product, so its absence skips
// the tests, while a table that is present but unreadable fails them.
class PackedContentTest : public ::testing::Test {
protected:
    static fs::path Root() { return fs::path(IDIOM_BINARY_DIR) / "content"; }

    // Runs once before the first test, so the large table is parsed a single time. It leaves
    // index_ null both when there is no table and when parsing fails; SetUp tells the two apart.
    static void SetUpTestSuite() {
        if (!fs::exists(Root() / "idioms.json")) return;
        index_ = std::make_unique<WordIndex>();
        if (!index_->Build(Read(Root() / "idioms.json"))) index_.reset();
    }
    // Frees the index when the suite ends instead of leaving it to the destruction of statics at
    // exit.
    static void TearDownTestSuite() { index_.reset(); }

    void SetUp() override {
        if (!fs::exists(Root() / "idioms.json")) {
            // Skipping in SetUp also keeps the test body from running, so the bodies may use
            // index_ without a null check.
            GTEST_SKIP() << "no packed content tree at " << Root()
                         << "; build the `content` target first";
        }
        ASSERT_TRUE(index_) << "idioms.json is not a readable idiom table";
    }

    // Loads the levels in order, so level n is at index n - 1.
    static std::vector<LevelData> LoadLevels() {
        std::vector<LevelData> out;
        for (int n = 1; n <= kLevels; ++n) {
            const fs::path p = Root() / (LevelData::ResourcePath(n) + ".json");
            out.push_back(engine::FromJson<LevelData>(Read(p)));
        }
        return out;
    }

    // Static because SetUpTestSuite fills it before a fixture object exists.
    static std::unique_ptr<WordIndex> index_;
};

std::unique_ptr<WordIndex> PackedContentTest::index_;

TEST_F(PackedContentTest, IdiomTableEntriesAreClean) {
    const auto& entries = index_->idioms.idioms;
    // Levels may use ids up to CommonUse - 1, so the table needs at least that many entries.
    ASSERT_GE(entries.size(), static_cast<size_t>(GameplayConstants::CommonUse));
    std::set<std::string> words;
    for (size_t id = 0; id < entries.size(); ++id) {
        const TempIdiom e = entries[id].ToRecord();
        const std::u32string w = DecodeUtf8(e.word);
        // Counts characters after decoding; the same four take 12 bytes in UTF-8.
        ASSERT_EQ(w.size(), 4u) << id;
        for (char32_t c : w) ASSERT_TRUE(IsBmpHan(c)) << id << " " << e.word;
        EXPECT_TRUE(words.insert(e.word).second) << "duplicate " << e.word;
        // One syllable per character, single spaces, tone marks instead of digits.
        size_t spaces = 0;
        // Going byte by byte is enough: a letter with a tone mark is made of bytes from 0x80 up,
        // which cannot be mistaken for a space, a digit or a capital.
        for (size_t i = 0; i < e.pron.size(); ++i) {
            if (e.pron[i] == ' ') {
                ++spaces;
                // This has to come before the look at i - 1. A failed ASSERT leaves the test, so
                // index 0 never reaches the next line.
                ASSERT_NE(i, 0u) << e.word;
                ASSERT_NE(e.pron[i - 1], ' ') << e.word;
            }
            ASSERT_FALSE(e.pron[i] >= '0' && e.pron[i] <= '9') << e.word << " " << e.pron;
        }
        EXPECT_EQ(spaces, 3u) << e.word << " " << e.pron;
        // Without this check, three syllables and a space at the end would also give three spaces.
        EXPECT_NE(e.pron.back(), ' ') << e.word;
        EXPECT_FALSE(e.expl.empty()) << e.word;
        // Readings in small letters; texts no longer than the explanation window shows.
        for (char c : e.pron) ASSERT_FALSE(c >= 'A' && c <= 'Z') << e.word << " " << e.pron;
        // An empty gloss means that expl still holds the English text and is measured by the gloss
        // limit. Otherwise expl is the Chinese explanation and each text has its own limit.
        if (e.gloss.empty()) {
            EXPECT_LE(DecodeUtf8(e.expl).size(), TempIdiom::kMaxGlossChars) << e.word;
        } else {
            EXPECT_LE(DecodeUtf8(e.expl).size(), TempIdiom::kMaxExplChars) << e.word;
            EXPECT_LE(DecodeUtf8(e.gloss).size(), TempIdiom::kMaxGlossChars) << e.word;
        }
        // Leftovers of the dictionary's notation: the bar between two scripts, the classifier
        // list, the idiom marker and the brackets around readings.
        for (const char* markup : {"|", "CL:", "(idiom", "[", "]"}) {
            EXPECT_EQ(e.expl.find(markup), std::string::npos) << e.word << ": " << e.expl;
            EXPECT_EQ(e.source.find(markup), std::string::npos) << e.word << ": " << e.source;
        }
    }
}

TEST_F(PackedContentTest, EveryLevelIsSoundAndDifficultyRises) {
    const std::vector<LevelData> levels = LoadLevels();
    // A level beyond the last one would be a leftover in the tree, which the loading loop would
    // not notice.
    EXPECT_FALSE(fs::exists(Root() / (LevelData::ResourcePath(kLevels + 1) + ".json")));

    // Level 1: two crossing idioms, two blanks.
    ASSERT_EQ(levels[0].idioms.size(), 2u);
    EXPECT_EQ(UsedCells(levels[0]).size(), 7u);
    EXPECT_EQ(BlankCells(levels[0]).size(), 2u);

    std::map<int, int> lastSeen;
    // Sums over up to 500 neighbouring levels. Difficulty is compared between block averages
    // because single levels may vary.
    struct Block {
        double idioms = 0, share = 0;
        int count = 0, most = 0;
    };
    // Rounds up: 5489 levels give 11 blocks, and the last holds 489. That is why the averages
    // divide by count and not by 500.
    std::vector<Block> blocks(static_cast<size_t>((kLevels + 499) / 500));
    for (int n = 1; n <= kLevels; ++n) {
        const LevelData& l = levels[static_cast<size_t>(n - 1)];
        const auto problems = ValidateLevel(l, index_->wordsList);
        ASSERT_TRUE(problems.empty()) << "level " << n << ": " << problems.front();
        for (const auto& i : l.idioms) {
            // The front of the table is sorted by how often a word is used, so a low id means a
            // familiar idiom.
            if (n <= 40) {
                EXPECT_LT(i.idiomId, 600) << "level " << n << " uses a rare idiom";
            }
            EXPECT_LT(i.idiomId, GameplayConstants::CommonUse) << "level " << n;
            auto it = lastSeen.find(i.idiomId);
            if (it != lastSeen.end()) {
                // The same idiom needs a distance of at least 20 levels, for example 100 and 120.
                EXPECT_GE(n - it->second, 20)
                    << "idiom " << i.idiomId << " in levels " << it->second << " and " << n;
            }
            lastSeen[i.idiomId] = n;
        }
        // Levels count from 1, so 500 still falls in block 0 and 501 opens block 1.
        Block& b = blocks[static_cast<size_t>((n - 1) / 500)];
        b.idioms += static_cast<double>(l.idioms.size());
        // The share of a level is its blanks divided by its used cells; level 1 adds 2/7. The
        // casts keep the division from being cut to 0.
        b.share +=
            static_cast<double>(BlankCells(l).size()) / static_cast<double>(UsedCells(l).size());
        b.most = std::max(b.most, static_cast<int>(l.idioms.size()));
        ++b.count;
    }
    for (size_t i = 1; i < blocks.size(); ++i) {
        // An average may fall slightly below the one before it, by 0.05 idioms or 0.01 of the
        // blank share. A larger drop counts as the game getting easier.
        EXPECT_GE(blocks[i].idioms / blocks[i].count,
                  blocks[i - 1].idioms / blocks[i - 1].count - 0.05)
            << "block " << i;
        EXPECT_GE(blocks[i].share / blocks[i].count,
                  blocks[i - 1].share / blocks[i - 1].count - 0.01)
            << "block " << i;
    }
    EXPECT_GE(blocks.back().idioms / blocks.back().count, 5.0);
    EXPECT_EQ(blocks.back().most, 7);
    // Small dips within the tolerance could add up over the blocks, so the last block is also
    // compared with the first one directly.
    EXPECT_GT(blocks.back().share / blocks.back().count,
              blocks.front().share / blocks.front().count);
}

// The levels most players see explain every idiom in Chinese, not only in English.
TEST_F(PackedContentTest, TheFirstThousandLevelsExplainEveryIdiomInChinese) {
    const auto& entries = index_->idioms.idioms;
    const std::vector<LevelData> levels = LoadLevels();
    for (int n = 1; n <= 1000; ++n) {
        for (const auto& i : levels[static_cast<size_t>(n - 1)].idioms) {
            // at() throws on an id outside the table instead of reading past its end.
            const IdiomText& e = entries.at(static_cast<size_t>(i.idiomId));
            const std::u32string expl = DecodeUtf8(e.expl);
            // Both halves are needed. English glosses can quote characters, as in "Book of Songs
            // 诗经", so finding a Han character proves little; the filled gloss shows that the
            // English text was moved aside.
            EXPECT_TRUE(!e.gloss.empty() && std::any_of(expl.begin(), expl.end(), IsHan))
                << "level " << n << ": " << e.word << " shows only \"" << e.expl << "\"";
        }
    }
}

TEST_F(PackedContentTest, DocumentsAreTheCheckedShapes) {
    const std::string fame = Read(Root() / "Data/Fame.csv");
    // Comparing with an empty Problems, rather than asking whether it is empty, makes a failure
    // print the messages.
    EXPECT_EQ(CheckFameTable(fame), Problems{});
    size_t rows = 0;
    // Counts line ends, so the last row has to finish with one to be included.
    for (char c : fame) rows += c == '\n' ? 1 : 0;
    EXPECT_EQ(rows, 1u + static_cast<size_t>(GameplayConstants::FamesNum));  // header + rungs

    const std::string names = Read(Root() / "name.txt");
    EXPECT_EQ(CheckNameList(names, 100), Problems{});
    // A line end after the last name would give an extra empty name to a reader that splits on it.
    EXPECT_NE(names.back(), '\n');

    const std::string app = Read(Root() / "Configs/AppConfig.json");
    EXPECT_EQ(CheckAppConfig(app), Problems{});
    const auto appDoc = nlohmann::json::parse(app);  // a range over a temporary's member dangles
    for (const auto& lc : appDoc["localizedConfigs"]) {
        // rfind with position 0 can match just at the start, which makes this a prefix test.
        EXPECT_EQ(lc["configURL"].get<std::string>().rfind("https://127.0.0.1", 0), 0u);
    }

    const std::string game = Read(Root() / "Configs/GameConfig/GameConfig.json");
    EXPECT_EQ(CheckGameConfig(game), Problems{});
    const auto gameDoc = nlohmann::json::parse(game);
    for (const auto& c : gameDoc["configs"]) {
        EXPECT_FALSE(c["redPacketConfig"]["isOpenRedEnvelope"].get<bool>());
        // Must hold before element 0 is read on the next line.
        ASSERT_EQ(c["adConfigs"].size(), 1u);
        EXPECT_EQ(c["adConfigs"][0]["adID"], "desktop");
    }

    EXPECT_EQ(CheckLocalization(Read(Root() / "Localization.csv"), 5, RequiredLocalizationKeys()),
              Problems{});

    const std::string credits = Read(Root() / "Credits.txt");
    // The dictionary's licence asks for attribution, so its name and the licence have to be in the
    // packed credits.
    EXPECT_NE(credits.find("CC-CEDICT"), std::string::npos);
    EXPECT_NE(credits.find("Attribution-ShareAlike 4.0"), std::string::npos);
}

TEST_F(PackedContentTest, SoundsArePresent) {
    for (const std::string& name : SoundNames()) {
        const std::string wav = Read(Root() / "Sounds" / (name + ".wav"));
        // A plain PCM WAV header takes 44 bytes, so a longer file has something after it.
        ASSERT_GT(wav.size(), 44u) << name;
        EXPECT_EQ(wav.substr(0, 4), "RIFF") << name;
    }
}

// Every title of the packed ladder has its three pictures, each an SVG of its part's
// size that names its title; the templates they come from are not packed.
TEST_F(PackedContentTest, EveryTitleHasItsRungArt) {
    // The position of a title in this list is its rung number and appears in the file names, as in
    // fame_0.svg.
    const auto titles = LadderTitles(Read(Root() / "Data/Fame.csv"));
    ASSERT_FALSE(titles.empty());
    for (size_t rung = 0; rung < titles.size(); ++rung)
        for (const auto& [part, side] : std::map<std::string, std::string>{
                 {"character_head", "300"}, {"character_body", "460"}, {"fame", "120"}}) {
            const std::string svg =
                Read(Root() / "Art/Fame" / (part + "_" + std::to_string(rung) + ".svg"));
            // Also catches a picture that could not be read, since that arrives as an empty
            // string.
            ASSERT_EQ(svg.rfind("<svg", 0), 0u) << part << " " << rung;
            EXPECT_NE(svg.find("width=\"" + side + "\" height=\"" + side + "\""), std::string::npos)
                << part << " " << rung;
            EXPECT_NE(svg.find("Rung " + std::to_string(rung) + ": " + titles[rung]),
                      std::string::npos)
                << part << " " << rung;
            // Double braces mark a template placeholder, so finding them means one was not filled
            // in.
            EXPECT_EQ(svg.find("{{"), std::string::npos) << part << " " << rung;
        }
    EXPECT_FALSE(fs::exists(Root() / "Art/templates"));
}

// The stroke table holds (nearly) every character of the idiom table, each with a stroke
// outline and a median, and the data's licence travels with it.
TEST_F(PackedContentTest, StrokeOrderCoversTheIdiomCharacters) {
    auto table = StrokeTable::Decode(Read(Root() / "Data/Strokes.bin"));
    ASSERT_TRUE(table);
    // A set, so a character that occurs in many idioms or in both scripts counts once.
    std::set<char32_t> characters;
    for (const auto& entry : index_->idioms.idioms) {
        // Both scripts: the window writes the character as it is shown.
        for (char32_t c : DecodeUtf8(std::string(entry.word))) characters.insert(c);
        // An idiom without a traditional form has an empty string here and adds nothing.
        for (char32_t c : DecodeUtf8(std::string(entry.trad))) characters.insert(c);
    }
    size_t found = 0;
    for (char32_t c : characters) {
        const CharacterStrokes* strokes = table->Find(c);
        // A character without strokes is left uncounted rather than failed here; the share found
        // is judged after the loop.
        if (!strokes) continue;
        ++found;
        ASSERT_FALSE(strokes->strokes.empty());
        for (const CharacterStroke& s : strokes->strokes) {
            ASSERT_FALSE(s.outline.Flatten(1).empty());
            // A median needs two points to give a stroke a direction.
            ASSERT_GE(s.median.size(), 2u);
        }
    }
    // found counts different characters, so it equals the table's size just when each packed
    // character occurs in an idiom.
    EXPECT_EQ(found, table->size());  // nothing packed that the idioms do not use
    // Allows for a few characters without stroke data: of 4000 characters, more than 3960 must be
    // found.
    EXPECT_GT(found, characters.size() * 99 / 100);
    // The stroke data may be passed on just with its licence, so the full text is packed and the
    // credits name it too.
    EXPECT_NE(Read(Root() / "Licenses/ARPHICPL.TXT").find("ARPHIC PUBLIC LICENSE"),
              std::string::npos);
    EXPECT_NE(Read(Root() / "Credits.txt").find("Arphic Public License"), std::string::npos);
}

}  // namespace
}  // namespace contentc
