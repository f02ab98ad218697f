/*
 * Checks that the idiom notebook keeps solved idioms across runs, and what it does when its stored
 * record is damaged, holds senseless entries or cannot be read. Each test has its own storage
 * directory on the real file system, so stored bytes can be planted and compared directly. A
 * notebook reads the store once as it wakes and saves as idioms are added; opening a second one on
 * the same store plays the part of the next run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/IdiomNotebook.h"
#include "tests/LogCapture.h"
#include "tests/game/GameTestSupport.h"

namespace {

namespace fs = std::filesystem;
using MorvikGames::ObjectStorage;

// A data directory that lasts as long as the fixture. The process id and the test's name make it
// unique, so tests running side by side do not share files.
class TempPath : public MorvikGames::DataPath {
public:
    TempPath()
        : dir_(fs::temp_directory_path() /
               ("idiom-notebook-test-" + std::to_string(static_cast<long>(::getpid())) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Also cleared at the start, since a run that crashed would not have reached the
        // destructor.
        fs::remove_all(dir_);
    }
    ~TempPath() override { fs::remove_all(dir_); }
    std::string Path() const override { return dir_.string(); }

private:
    fs::path dir_;
};

std::string ReadFile(const fs::path& p) {
    // Binary mode, so the bytes compared are exactly those on disk.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class IdiomNotebookTest : public ::testing::Test, public game_test::WorldFixture {
protected:
    // The pass phrase is static, shared by all storage objects, so it is set for each test and
    // replaced afterwards.
    void SetUp() override { ObjectStorage::SetPassPhrase("notebook-test-pass-phrase"); }
    void TearDown() override { ObjectStorage::SetPassPhrase(""); }

    // A notebook as the scene makes one at start: it reads the store as it wakes.
    IdiomNotebook* Open() {
        engine::GameObject* go = world.CreateGameObject("IdiomNotebook");
        // Adding the component to an active object would wake it before its storage is set. Kept
        // inactive, it first reads the store at SetActive(true), with the pointer in place.
        go->SetActive(false);
        auto* notebook = go->AddComponent<IdiomNotebook>();
        notebook->storage = &store;
        go->SetActive(true);
        return notebook;
    }
    fs::path RecordFile(const std::string& key) const {
        // A record is one file, named after its key.
        return fs::path(path.Path()) / ObjectStorage::DefaultDirName / key;
    }

    // Declared before the store, which takes its address: members are built in this order and
    // destroyed in reverse, so the path outlives the store.
    TempPath path;
    ObjectStorage store{ObjectStorage::DefaultDirName, &path};
};

TEST_F(IdiomNotebookTest, KeepsEachIdiomOnceWithItsFirstLevelAcrossARestart) {
    IdiomNotebook* first = Open();
    EXPECT_EQ(IdiomNotebook::Instance(), first);
    EXPECT_EQ(first->Count(), 0);
    EXPECT_TRUE(first->Add(7, "一马当先", 3));
    EXPECT_TRUE(first->Add(2, "心想事成", 3));
    EXPECT_FALSE(first->Add(7, "一马当先", 5));  // solved again later: the first level stays
    // A negative id, an empty word and a level of -1 are each refused without changing the list,
    // so the count stays at 2.
    EXPECT_FALSE(first->Add(-1, "无中生有", 5));
    EXPECT_FALSE(first->Add(4, "", 5));
    EXPECT_FALSE(first->Add(4, "风和日丽", -1));
    EXPECT_EQ(first->Count(), 2);
    world.Destroy(first->gameObject());
    // The destroyed object gets a frame to go, after which the instance pointer must be cleared.
    world.Step(1.0f / 60);
    EXPECT_EQ(IdiomNotebook::Instance(), nullptr);

    IdiomNotebook* again = Open();  // the next run
    ASSERT_EQ(again->Count(), 2);
    EXPECT_EQ(again->Entries()[0].word, "一马当先");
    EXPECT_EQ(again->Entries()[0].id, 7);
    EXPECT_EQ(again->Entries()[0].level, 3);
    EXPECT_EQ(again->Entries()[1].word, "心想事成");
    EXPECT_TRUE(again->Contains("心想事成"));
    // Duplicates are recognised against the loaded entries too, not only against those added in
    // this run.
    EXPECT_FALSE(again->Add(2, "心想事成", 9));
}

TEST_F(IdiomNotebookTest, ADamagedRecordIsKeptAsideAndTheNotebookStartsEmpty) {
    ASSERT_TRUE(store.Save("Progress", std::string("level 40")));  // other progress
    // Only the parent directory matters here; the key "x" is a filler and no such file is made.
    fs::create_directories(RecordFile("x").parent_path());
    std::ofstream(RecordFile(IdiomNotebook::kKey), std::ios::binary) << "not a record";

    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    IdiomNotebook* notebook = Open();
    EXPECT_EQ(notebook->Count(), 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("kept aside"), std::string::npos);
    // The unreadable bytes are moved under a second key unchanged, so the next save cannot destroy
    // them.
    EXPECT_EQ(ReadFile(RecordFile(IdiomNotebook::kDamagedKey)), "not a record");

    EXPECT_TRUE(notebook->Add(1, "一帆风顺", 2));  // play goes on and is kept
    EXPECT_EQ(store.Load<std::string>("Progress"), "level 40");
    // The first notebook is still there, but this one fills itself from the store, which proves
    // that the added idiom was saved over the damaged record.
    IdiomNotebook* again = Open();
    ASSERT_EQ(again->Count(), 1);
    EXPECT_EQ(again->Entries()[0].word, "一帆风顺");
    EXPECT_EQ(ReadFile(RecordFile(IdiomNotebook::kDamagedKey)), "not a record");
}

TEST_F(IdiomNotebookTest, StoredEntriesThatMakeNoSenseAreDropped) {
    NotebookRecord record;
    // Seven entries, of which three stay: ids 3, 8 and 9. The negative id, the empty word, the
    // level of -1 and the second entry for id 3 go; of the two for id 3 the earlier wins, so its
    // level is 1. kDailyBoard is accepted as a level.
    record.entries = {{3, "一心一意", 1}, {-2, "一帆风顺", 1}, {5, "", 2},
                      {6, "意气风发", -1}, {3, "一心一意", 4},  {8, "风和日丽", 4},
                      {9, "马到成功", NotebookEntry::kDailyBoard}};
    ASSERT_TRUE(store.Save(IdiomNotebook::kKey, record));
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    IdiomNotebook* notebook = Open();
    ASSERT_EQ(notebook->Count(), 3);
    EXPECT_EQ(notebook->Entries()[0].word, "一心一意");
    EXPECT_EQ(notebook->Entries()[0].level, 1);
    EXPECT_EQ(notebook->Entries()[1].word, "风和日丽");
    EXPECT_EQ(notebook->Entries()[2].level, NotebookEntry::kDailyBoard);
    // One warning covers all four dropped entries. The record itself could be read, so nothing is
    // set aside.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_FALSE(fs::exists(RecordFile(IdiomNotebook::kDamagedKey)));
}

TEST_F(IdiomNotebookTest, WithoutTheCipherAStoredNotebookIsLeftAlone) {
    ASSERT_TRUE(store.Save(IdiomNotebook::kKey, NotebookRecord{{{3, "一心一意", 1}}}));
    const std::string stored = ReadFile(RecordFile(IdiomNotebook::kKey));
    ObjectStorage::SetPassPhrase("");
    IdiomNotebook* notebook = Open();
    EXPECT_EQ(notebook->Count(), 0);
    EXPECT_TRUE(notebook->Add(4, "风和日丽", 2));  // kept for the run
    EXPECT_EQ(notebook->Count(), 1);
    // Saving now would replace a record that may be readable in a later run, so the file must keep
    // its bytes, and being unreadable for now does not make it damaged.
    EXPECT_EQ(ReadFile(RecordFile(IdiomNotebook::kKey)), stored);
    EXPECT_FALSE(fs::exists(RecordFile(IdiomNotebook::kDamagedKey)));
}

}  // namespace
