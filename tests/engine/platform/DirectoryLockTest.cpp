/*
 * Checks that a folder can be held by one DirectoryLock object at a time, even inside a single
 * process. Acquire makes the folder if needed, answers Held, Busy or Failed and puts the cause
 * into the error string. Each test works in a temporary folder of its own.
 */
#include "engine/platform/DirectoryLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestTls.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DirectoryLockTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = test::MakeTempDir("dirlock-test"); }
    void TearDown() override { fs::remove_all(dir_); }
    std::string dir_;
};

TEST_F(DirectoryLockTest, OneHolderAtATimeAndFreeAgainOnRelease) {
    const std::string data = dir_ + "/data/nested";  // made on the way
    std::string error;
    DirectoryLock first;
    ASSERT_EQ(first.Acquire(data, error), DirectoryLock::Status::Held) << error;
    EXPECT_TRUE(first.IsHeld());

    DirectoryLock second;
    EXPECT_EQ(second.Acquire(data, error), DirectoryLock::Status::Busy);
    EXPECT_FALSE(second.IsHeld());
    // Both objects live in this process, so the holder named is the test itself.
    EXPECT_EQ(error, "held by process " + std::to_string(::getpid()));

    first.Release();
    EXPECT_EQ(second.Acquire(data, error), DirectoryLock::Status::Held) << error;
    // Moving passes the lock on without letting go of it, so the first object still finds the
    // folder busy.
    DirectoryLock moved = std::move(second);
    EXPECT_TRUE(moved.IsHeld());
    EXPECT_EQ(first.Acquire(data, error), DirectoryLock::Status::Busy);
}

TEST_F(DirectoryLockTest, AFolderThatCannotBeMadeFailsWithItsCause) {
    { std::ofstream(dir_ + "/plainfile") << "x"; }
    std::string error;
    DirectoryLock lock;
    // Failed differs from Busy in that no other holder is involved: a plain file stands where the
    // folder should be.
    EXPECT_EQ(lock.Acquire(dir_ + "/plainfile", error), DirectoryLock::Status::Failed);
    EXPECT_EQ(error, dir_ + "/plainfile is not a folder");
    EXPECT_FALSE(lock.IsHeld());
}

}  // namespace
}  // namespace engine
