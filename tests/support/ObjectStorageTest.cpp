/*
 * Exercises a store that writes records as JSON files, one per key, enciphered under a pass phrase
 * shared by all stores. The fixture sets that phrase before each test and clears it afterwards,
 * and TempPath gives each test its own data directory. Tests go through the store's own calls and
 * also read or replace the files directly through FileOf, which is how they check what is on disk
 * and how damaged content is handled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Json.h"
#include "support/ObjectStorage.h"
#include "tests/LogCapture.h"

namespace storage_test {
struct Progress {
    int level = 0;
    std::string name;
};
ENGINE_JSON_RECORD(Progress, level, name)
}  // namespace storage_test

namespace other_ns {
// Same name and fields as the record above, so only the namespace can keep the two apart when a
// type name serves as the key.
struct Progress {
    int level = 0;
    std::string name;
};
ENGINE_JSON_RECORD(Progress, level, name)
}  // namespace other_ns

namespace {

namespace fs = std::filesystem;
using MorvikGames::ObjectStorage;
using storage_test::Progress;

class TempPath : public MorvikGames::DataPath {
public:
    TempPath() {
        // The seed can be the same in two runs, so the test name keeps tests apart and the removal
        // below clears what an interrupted run left. The directory itself is not created here; the
        // store's first save does that.
        dir_ = fs::temp_directory_path() /
               ("object-storage-test-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    ~TempPath() override { fs::remove_all(dir_); }
    std::string Path() const override { return dir_.string(); }

private:
    fs::path dir_;
};

// Binary mode keeps the bytes exact for comparisons. A missing file reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The directory must already exist, as opening the file does not create it. The temporary stream
// closes at the end of the statement, so the text is on disk when this returns.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

class ObjectStorageTest : public ::testing::Test {
protected:
    void SetUp() override { ObjectStorage::SetPassPhrase("Qm5cX3kQ9rB3jC3nQ2rZ"); }
    void TearDown() override { ObjectStorage::SetPassPhrase(""); }
    // "Store" has to match the name given to store_ below; the key is used as the file name with
    // no extension.
    fs::path FileOf(const std::string& key) const { return fs::path(base_.Path()) / "Store" / key; }

    // Declared before store_, which holds its address and so must be destroyed first.
    TempPath base_;
    ObjectStorage store_{"Store", &base_};
};

TEST_F(ObjectStorageTest, RoundTripIsEncipheredWithAFreshIvPerRecord) {
    ASSERT_TRUE(store_.Save("a", Progress{12, "张三"}));
    ASSERT_TRUE(store_.Save("b", Progress{12, "张三"}));
    auto back = store_.Load<Progress>("a");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 12);
    EXPECT_EQ(back->name, "张三");
    const std::string file = ReadFile(FileOf("a"));
    EXPECT_EQ(file.find("level"), std::string::npos) << "not the plain JSON";
    EXPECT_NE(file, ReadFile(FileOf("b"))) << "equal records give different files";
    // Only the records are left behind: no temporary files.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(FileOf("a").parent_path()), fs::directory_iterator()),
        2);
}

TEST_F(ObjectStorageTest, PlainModeWritesAndReadsTheJsonText) {
    // The switch belongs to this store object and covers reading as well as writing. Fields appear
    // in the order listed in the record macro.
    store_.EncryptData = false;
    ASSERT_TRUE(store_.Save("p", Progress{3, "x"}));
    EXPECT_EQ(ReadFile(FileOf("p")), R"({"level":3,"name":"x"})");
    EXPECT_EQ(store_.Load<Progress>("p")->level, 3);
}

TEST_F(ObjectStorageTest, FilesInTheFixedIvFormStayReadable) {
    // Needs the fixture's pass phrase and the store's name, or store_ could not read what it
    // produces.
    MorvikGames::Encrypt::Enc enc("Qm5cX3kQ9rB3jC3nQ2rZ", "Store");
    const std::string legacy = enc.EncryptLegacyString(R"({"level":8,"name":"old"})");
    // The older form: equal texts give equal files, and it is plain Base64.
    EXPECT_EQ(legacy, enc.EncryptLegacyString(R"({"level":8,"name":"old"})"));
    store_.Save("seed", Progress{});  // creates the directory
    WriteFile(FileOf("legacy"), legacy);
    auto back = store_.Load<Progress>("legacy");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "old");
}

TEST_F(ObjectStorageTest, AlteredOrForeignFilesAreRefusedAndLeftAsTheyAre) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    ASSERT_TRUE(store_.Save("t", Progress{5, "y"}));
    std::string file = ReadFile(FileOf("t"));
    const size_t mid = file.size() / 2;
    // Always a real change of one character: an A becomes B, anything else becomes A. The length
    // stays the same.
    file[mid] = file[mid] == 'A' ? 'B' : 'A';
    // Three kinds of bad content: a damaged record, text that does not decode, and plain JSON,
    // which would parse but is not enciphered as this store expects.
    for (const std::string& text : {file, std::string("not base64 at all!"), std::string("{}")}) {
        WriteFile(FileOf("t"), text);
        // Recognizable values show that a failed Overwrite leaves the caller's object untouched.
        // The file must also stay as it was, so a failed read neither deletes nor rewrites it.
        Progress kept{99, "kept"};
        EXPECT_FALSE(store_.Overwrite("t", kept));
        EXPECT_EQ(kept.level, 99);
        EXPECT_FALSE(store_.Load<Progress>("t"));
        EXPECT_EQ(ReadFile(FileOf("t")), text);
    }
    EXPECT_TRUE(log.Has("Fail to parse json for key:t", engine::LogLevel::Warning));
}

TEST_F(ObjectStorageTest, BadKeysAreRefused) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    // Covers the empty key, parent references, both path separators and a leading dot. "x..y"
    // would be an ordinary file name but is refused too, as it contains two dots in a row.
    for (const char* key : {"", "..", "../escape", "a/b", "a\\b", ".hidden", "x..y"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store_.Save(key, Progress{}));
        EXPECT_FALSE(store_.Load<Progress>(key));
        EXPECT_FALSE(store_.Remove(key));
    }
    // Where "../escape" would have landed: beside the Store directory, not in it.
    EXPECT_FALSE(fs::exists(fs::path(base_.Path()) / "escape"));
    EXPECT_TRUE(log.HasError("refused key \"../escape\""));
}

TEST_F(ObjectStorageTest, MissingKeysTypeNamesAndRemoval) {
    testsupport::LogCapture log;
    EXPECT_FALSE(store_.Load<Progress>("none"));
    EXPECT_TRUE(log.Has("Key:none not found", engine::LogLevel::Info));
    EXPECT_FALSE(fs::exists(FileOf("none")));

    // Without a key the qualified type name is used, with a dot for the colons:
    // storage_test::Progress is kept in "storage_test.Progress".
    ASSERT_TRUE(store_.Save(Progress{4, "typed"}));
    EXPECT_TRUE(fs::exists(FileOf("storage_test.Progress")));
    EXPECT_EQ(store_.Load<Progress>()->level, 4);
    EXPECT_FALSE(store_.Load<other_ns::Progress>()) << "same simple name, other namespace";

    EXPECT_TRUE(store_.Remove<Progress>());
    // Remove reports whether there was a record to delete, so the second call returns false.
    EXPECT_FALSE(store_.Remove<Progress>());
    store_.Save("x", Progress{});
    EXPECT_TRUE(store_.RemoveAll());
    // RemoveAll deletes the records but keeps the directory.
    EXPECT_TRUE(fs::is_empty(FileOf("x").parent_path()));
    fs::remove_all(FileOf("x").parent_path());
    EXPECT_FALSE(store_.RemoveAll()) << "the directory went away from outside";
}

TEST_F(ObjectStorageTest, NothingIsWrittenWithoutAPassPhrase) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    // The phrase is static, so clearing it also affects a store created afterwards.
    ObjectStorage::SetPassPhrase("");
    ObjectStorage fresh("Fresh", &base_);
    EXPECT_FALSE(fresh.Save("k", Progress{}));
    EXPECT_TRUE(log.HasError("no pass phrase"));
}

TEST_F(ObjectStorageTest, RenameMovesARecordWholeOverAnyRecordUnderTheNewKey) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    EXPECT_FALSE(store_.Rename("none", "other"));
    ASSERT_TRUE(store_.Save("from", Progress{7, "moved"}));
    ASSERT_TRUE(store_.Save("to", Progress{1, "replaced"}));
    // Read before the move: enciphering again would give other bytes, so equality later shows that
    // the file was moved as it is.
    const std::string file = ReadFile(FileOf("from"));
    // A refused target must leave the source in place, which the successful rename on the next
    // line relies on.
    EXPECT_FALSE(store_.Rename("from", "../escape"));
    ASSERT_TRUE(store_.Rename("from", "to"));
    EXPECT_FALSE(fs::exists(FileOf("from")));
    EXPECT_EQ(ReadFile(FileOf("to")), file);  // the same bytes, still readable
    EXPECT_EQ(store_.Load<Progress>("to")->name, "moved");
    EXPECT_TRUE(ObjectStorage::HasPassPhrase());
    ObjectStorage::SetPassPhrase("");
    // An empty phrase counts as none being set.
    EXPECT_FALSE(ObjectStorage::HasPassPhrase());
}

}  // namespace
