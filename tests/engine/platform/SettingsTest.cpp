/*
 * Tests Settings, a typed key store shared by the whole process and kept in SQLite, from use in
 * memory through reopening and damaged files to a killed writer. Changes stay pending until
 * Commit, Close or the end-of-frame hook writes them. For the kill test the binary starts itself
 * again with an environment variable set; that child writes numbered frames and reports each over
 * a pipe until it is killed. The parent then opens the same database and derives from the frame
 * number what every slot must hold.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestTls.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "tests/LogCapture.h"

// POSIX leaves this declaration to the program; it is read to build the child's environment.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

// ---- The writer child of the kill test -------------------------------------------
// The test binary re-runs itself with IDIOM_SETTINGS_WRITER set; this hook takes over
// before main and writes frames until it is killed. Each frame n sets "frame" = n,
// "v<n % 50>" = n, "s<n % 50>" = "n", "f" = n / 4 and reports n on stdout after its
// commit returned.
constexpr int kSlots = 50;

// Ends by a kill or by _exit, whose codes tell a failed open (3), commit (4) and report (5) apart.
// _exit also skips destructors and exit handlers, which suits code running before main.
[[noreturn]] void RunWriter(const char* path) {
    // Stdout must carry nothing but frame numbers, since the parent parses every line.
    Log::SetEchoEnabled(false);
    if (!Settings::Open(path)) _exit(3);
    // Picks up from the last committed frame, so numbers keep rising across writers on one
    // database.
    int frame = Settings::GetInt("frame", 0);
    for (;;) {
        ++frame;
        Settings::SetInt("frame", frame);
        Settings::SetInt("v" + std::to_string(frame % kSlots), frame);
        Settings::SetString("s" + std::to_string(frame % kSlots), std::to_string(frame));
        Settings::SetFloat("f", static_cast<float>(frame) / 4);
        // Padding makes commits big enough that a kill often lands inside one.
        Settings::SetString("pad" + std::to_string(frame % 7), std::string(2000, 'a' + frame % 26));
        // The commit comes before the report, so a number in the pipe vouches for data already
        // stored. The other way round, the parent could expect a frame that was lost.
        if (!Settings::Commit()) _exit(4);
        std::string line = std::to_string(frame) + "\n";
        // Written directly, because a number held in a stdio buffer would vanish with the kill.
        if (write(1, line.data(), line.size()) < 0) _exit(5);
    }
}

int WriterHook() {
    if (const char* path = std::getenv("IDIOM_SETTINGS_WRITER")) RunWriter(path);
    return 0;
}
// The variable exists for its initialiser alone: in a child it does not return, so the test runner
// is not started.
[[maybe_unused]] const int kWriterHook = WriterHook();

// ---- Helpers ---------------------------------------------------------------------
using testsupport::LogCapture;

// Looks at this folder only, not below it, and returns an empty list if nothing was moved aside.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) {
            out.push_back(e.path());
        }
    }
    return out;
}

// Reads one committed integer through a separate connection, as a restarted process would.
std::optional<long long> ReadCommittedInt(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long long> out;
    // Read-only mode does not create a missing file, so that case ends with an empty result.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // Without a row the result stays empty, which keeps an absent key apart from a stored
            // 0.
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
        }
        // The statement must go first, as SQLite will not close a connection that still has one.
        // Both calls accept null, so the failure paths need no branches.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is static; closing it lets the test begin in memory, without values from an
        // earlier one.
        Settings::Close();
        dir_ = test::MakeTempDir("settings-test");
        path_ = dir_ + "/settings.db";
    }
    void TearDown() override {
        // Close still writes pending changes, so it comes before the folder is deleted.
        Settings::Close();
        fs::remove_all(dir_);
    }
    std::string dir_;
    std::string path_;
};

// ---- In-memory behaviour -----------------------------------------------------------
TEST_F(SettingsTest, TypedValuesDefaultsAndTypeMismatch) {
    EXPECT_FALSE(Settings::IsOpen());
    EXPECT_EQ(Settings::GetInt("n", 7), 7);
    EXPECT_EQ(Settings::GetString("s", "d"), "d");

    Settings::SetInt("num_coins", -12);
    Settings::SetFloat("volume", 0.25f);
    // Seven bytes are two characters of three UTF-8 bytes each and a final zero; the x falls
    // outside. The zero must survive, so length counts and not a terminator.
    Settings::SetString("name", std::string("成语\0x", 7));
    EXPECT_EQ(Settings::GetInt("num_coins"), -12);
    EXPECT_FLOAT_EQ(Settings::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Settings::GetString("name"), std::string("成语\0x", 7));

    // A key holds the type it was written with; other getters give their default.
    EXPECT_EQ(Settings::GetInt("volume", 5), 5);
    // Numbers are not converted either: the stored -12 does not come back as -12.0.
    EXPECT_EQ(Settings::GetFloat("num_coins", 1.5f), 1.5f);
    EXPECT_EQ(Settings::GetString("num_coins", "x"), "x");
    EXPECT_EQ(Settings::GetInt("name", 9), 9);
    // Writing a key under another type replaces the old value along with its type.
    Settings::SetString("num_coins", "now text");
    EXPECT_EQ(Settings::GetInt("num_coins", 3), 3);
    EXPECT_EQ(Settings::GetString("num_coins"), "now text");
}

TEST_F(SettingsTest, HasKeyDeleteKeyDeleteAll) {
    Settings::SetInt("a", 1);
    Settings::SetString("b", "");
    EXPECT_TRUE(Settings::HasKey("a"));
    EXPECT_TRUE(Settings::HasKey("b"));  // an empty string is still a value
    Settings::DeleteKey("a");
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_EQ(Settings::GetInt("a", 4), 4);
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("b"));
    Settings::SetInt("c", 3);
    // With no store open, Commit still succeeds and the values remain in memory.
    EXPECT_TRUE(Settings::Commit());
    EXPECT_EQ(Settings::GetInt("c"), 3);
}

// ---- On disk ---------------------------------------------------------------------
TEST_F(SettingsTest, CommittedValuesSurviveReopen) {
    ASSERT_TRUE(Settings::Open(path_));
    EXPECT_EQ(Settings::Path(), path_);
    Settings::SetInt("num_Level_Id", 41);
    Settings::SetInt("min", std::numeric_limits<int>::min());
    Settings::SetFloat("money", 12.5f);
    // SQLite stores a NaN bound as a double as NULL, which makes it the float most easily lost on
    // the way to disk.
    Settings::SetFloat("nan", std::nanf(""));
    Settings::SetFloat("inf", -INFINITY);
    // Quotes, a line break and SQL text have to be stored as plain data.
    Settings::SetString("PlayerId", "玩家\n'\"; DROP TABLE settings;--");
    Settings::SetString("gone", "x");
    EXPECT_TRUE(Settings::HasPendingWrites());
    EXPECT_TRUE(Settings::Commit());
    EXPECT_FALSE(Settings::HasPendingWrites());
    Settings::DeleteKey("gone");
    Settings::Close();

    ASSERT_TRUE(Settings::Open(path_));
    EXPECT_EQ(Settings::GetInt("num_Level_Id"), 41);
    EXPECT_EQ(Settings::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_FLOAT_EQ(Settings::GetFloat("money"), 12.5f);
    // The default of 1 makes a lost key fail here, since it would not be NaN.
    EXPECT_TRUE(std::isnan(Settings::GetFloat("nan", 1)));
    EXPECT_EQ(Settings::GetFloat("inf"), -INFINITY);
    EXPECT_EQ(Settings::GetString("PlayerId"), "玩家\n'\"; DROP TABLE settings;--");
    EXPECT_EQ(Settings::GetInt("money", -1), -1);  // types survive too
    EXPECT_FALSE(Settings::HasKey("gone"));        // Close committed the delete

    // Both changes wait in one batch, so the clearing has to reach the disk before the new value
    // does.
    Settings::DeleteAll();
    Settings::SetInt("after", 1);  // same frame as DeleteAll: kept
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path_));
    EXPECT_FALSE(Settings::HasKey("num_Level_Id"));
    EXPECT_EQ(Settings::GetInt("after"), 1);
}

TEST_F(SettingsTest, EndOfFrameHookCommitsEachFrame) {
    ASSERT_TRUE(Settings::Open(path_));
    World world;
    int hook = Settings::AttachTo(world);
    Settings::SetInt("num_coins", 10);
    // A second connection sees committed data only, so the value must still be absent there.
    EXPECT_FALSE(ReadCommittedInt(path_, "num_coins").has_value());  // pending only
    // One step runs a whole frame, and the hook at its end does the commit.
    world.Step(1.0f / 60);
    EXPECT_FALSE(Settings::HasPendingWrites());
    EXPECT_EQ(ReadCommittedInt(path_, "num_coins"), 10);
    Settings::SetInt("num_coins", 11);
    world.Step(1.0f / 60);
    EXPECT_EQ(ReadCommittedInt(path_, "num_coins"), 11);
    world.RemoveFrameHook(hook);
}

TEST_F(SettingsTest, GarbageFileIsMovedAsideAndStoreStartsEmpty) {
    { std::ofstream(path_) << "this is not a database, just some text the user wrote"; }
    // Set up before Open, since the error is logged while opening.
    LogCapture log;
    ASSERT_TRUE(Settings::Open(path_));
    EXPECT_EQ(Settings::GetInt("num_Level_Id", 0), 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    auto copies = CorruptCopies(dir_);
    ASSERT_EQ(copies.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(copies[0].filename().string().rfind("settings.db.corrupt-", 0), 0u);
    // The last log line must name the moved file, so that it can be found.
    EXPECT_NE(log.Lines().back().text.find(copies[0].string()), std::string::npos);
    std::ifstream moved(copies[0]);
    std::string text((std::istreambuf_iterator<char>(moved)), {});
    EXPECT_EQ(text.rfind("this is not a database", 0), 0u);  // kept for inspection

    Settings::SetInt("num_Level_Id", 3);
    // Closing and opening again shows that the replacement store really works on disk.
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path_));
    EXPECT_EQ(Settings::GetInt("num_Level_Id"), 3);
}

TEST_F(SettingsTest, DamagedPagesAreDetectedAtOpen) {
    ASSERT_TRUE(Settings::Open(path_));
    for (int i = 0; i < 400; ++i)
        Settings::SetString("key" + std::to_string(i), std::string(100, 'v'));
    // Puts the data into the file and lets go of it before it is damaged from outside.
    Settings::Close();
    // Makes sure there are pages to damage; 400 values of 100 bytes fill well over three of 4096.
    ASSERT_GT(fs::file_size(path_), 3 * 4096u);
    {
        std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
        // The junk covers bytes 4196 to 7195, inside the second page. The file header stays
        // intact, so the file still looks like a database and only a check of its contents can
        // find the damage.
        f.seekp(4096 + 100);
        std::string junk(3000, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    LogCapture log;
    ASSERT_TRUE(Settings::Open(path_));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(CorruptCopies(dir_).size(), 1u);
    EXPECT_FALSE(Settings::HasKey("key1"));
    Settings::SetInt("fresh", 1);
    EXPECT_TRUE(Settings::Commit());
}

TEST_F(SettingsTest, UnopenablePathFallsBackToMemory) {
    { std::ofstream(dir_ + "/plainfile") << "x"; }
    LogCapture log;
    EXPECT_FALSE(Settings::Open(dir_ + "/plainfile/settings.db"));
    EXPECT_EQ(Settings::OpenError(), dir_ + "/plainfile is not a folder");
    // Must stop on a wrong count, because the next line reads the first entry.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("is not a folder"), std::string::npos) << log.Errors()[0];
    EXPECT_FALSE(Settings::IsOpen());

    // A folder where the store file should be.
    fs::create_directories(path_);
    EXPECT_FALSE(Settings::Open(path_));
    EXPECT_EQ(Settings::OpenError(), path_ + " is a folder, not a file");
    // This call deletes a folder only while it is empty, so the failed open must have left nothing
    // inside.
    fs::remove(path_);
    ASSERT_TRUE(Settings::Open(path_));
    // A successful open clears the earlier cause.
    EXPECT_EQ(Settings::OpenError(), "");
    Settings::Close();

    // After closing, the store goes on in memory and Commit still reports success.
    Settings::SetInt("k", 2);
    EXPECT_TRUE(Settings::Commit());
    EXPECT_EQ(Settings::GetInt("k"), 2);
}

// ---- Kill test -----------------------------------------------------------------------
struct Writer {
    // -1 stands for no child. Kill puts it back, so the destructor does not signal or wait a
    // second time.
    pid_t pid = -1;
    int out = -1;
    std::string buffer;
    int lastReported = 0;

    explicit Writer(const std::string& path) {
        int fds[2];
        // On failure pid stays -1, which the test checks before going on.
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The write end becomes the child's stdout; the read end is closed there, leaving the
        // parent as the only reader.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back("IDIOM_SETTINGS_WRITER=" + path);
        std::vector<char*> envp;
        // Pointers are taken only once env is complete, because growing the vector could move its
        // strings. The list must end with a null.
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // On Linux this link leads to the running binary, however it was started.
        std::string self = fs::read_symlink("/proc/self/exe").string();
        char* argv[] = {self.data(), nullptr};
        if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to drop its write end, or reading would not see the end of the stream
        // after the child is gone.
        close(fds[1]);
        out = fds[0];
    }
    ~Writer() {
        Kill();
        if (out >= 0) close(out);
    }
    // Reads reports until at least `frame` was reported; false on time-out or exit.
    bool WaitFor(int frame) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (lastReported < frame) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd p{out, POLLIN, 0};
            // Waits at most a second at a time, so the overall deadline is checked even while the
            // child says nothing.
            if (poll(&p, 1, 1000) <= 0) continue;
            char chunk[4096];
            ssize_t n = read(out, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
            size_t nl;
            // A read can end in the middle of a number, so only whole lines are parsed: "12\n1"
            // reports 12 and keeps the "1" for the next read. Of several lines the last one
            // counts.
            while ((nl = buffer.find('\n')) != std::string::npos) {
                lastReported = std::stoi(buffer.substr(0, nl));
                buffer.erase(0, nl + 1);
            }
        }
        return true;
    }
    void Kill() {
        if (pid <= 0) return;
        // SIGKILL cannot be caught, so the child gets no chance to finish a commit. Waiting for it
        // then makes sure it is gone before the database is opened.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }
};

TEST_F(SettingsTest, KilledWriterLosesNothingCommitted) {
    int expectedAtLeast = 0;
    // All rounds use the same database, so each writer also starts from a recovered file. Round 0
    // waits for frame 30, round 1 for 47 more than the frame found before, and round 11 for 217
    // more.
    for (int round = 0; round < 12; ++round) {
        Writer writer(path_);
        ASSERT_GT(writer.pid, 0);
        // Kill at a different point each round, with the writer running flat out.
        ASSERT_TRUE(writer.WaitFor(expectedAtLeast + 30 + round * 17)) << "round " << round;
        writer.Kill();
        // Numbers left unread in the pipe are not counted, so this is a lower bound for the stored
        // frame.
        int reported = writer.lastReported;

        LogCapture log;
        ASSERT_TRUE(Settings::Open(path_));
        // Recovery after a kill has to pass without errors and must not be taken for corruption.
        EXPECT_EQ(log.Errors().size(), 0u) << "round " << round;
        int frame = Settings::GetInt("frame", -1);
        // Everything reported as committed is there; at most a few frames more were
        // committed between the last report and the kill.
        ASSERT_GE(frame, reported) << "round " << round;
        // Steps back from the newest frame to the last one that fell on the slot. With frame 120,
        // slot 20 holds 120, slot 30 holds 80 and slot 49 holds 99. Adding kSlots is needed
        // because % keeps the sign: frame 30 and slot 40 give -10, a slot not yet written.
        for (int slot = 0; slot < kSlots; ++slot) {
            // The newest frame <= `frame` that wrote this slot.
            int want = frame - ((frame - slot) % kSlots + kSlots) % kSlots;
            if (want < 1) {
                EXPECT_FALSE(Settings::HasKey("v" + std::to_string(slot)));
                continue;
            }
            EXPECT_EQ(Settings::GetInt("v" + std::to_string(slot), -1), want) << slot;
            // Number and text were written in one commit, so they must agree; a mismatch would
            // mean half a frame was stored.
            EXPECT_EQ(Settings::GetString("s" + std::to_string(slot)), std::to_string(want));
        }
        // Quarters are exact in binary at this size, so plain equality is enough.
        EXPECT_EQ(Settings::GetFloat("f"), static_cast<float>(frame) / 4);
        // Lets go of the database before the next writer opens it.
        Settings::Close();
        expectedAtLeast = frame;
    }
    // Covers all rounds at once: not one kill led to the file being moved aside.
    EXPECT_TRUE(CorruptCopies(dir_).empty());
}

}  // namespace
}  // namespace engine
