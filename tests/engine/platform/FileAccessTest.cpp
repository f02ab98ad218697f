/*
 * Checks that WhyNotWritable names the path component that stands in the way of writing a file.
 * The test builds a small tree with a plain file, a folder in place of a file and a read-only
 * folder, then asks about one path per case. An empty answer means nothing is in the way.
 */
#include "engine/platform/FileAccess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestTls.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(FileAccessTest, NamesWhyAFileCannotBeWritten) {
    const std::string dir = test::MakeTempDir("fileaccess-test");
    { std::ofstream(dir + "/plainfile") << "x"; }
    fs::create_directories(dir + "/store.db");
    fs::create_directories(dir + "/readonly");
    // Read and execute without write: the folder can be entered, but nothing can be created in it.
    fs::permissions(dir + "/readonly", fs::perms::owner_read | fs::perms::owner_exec);
    { std::ofstream(dir + "/ok.db") << "x"; }

    struct Case {
        std::string file;
        std::string why;  // empty: nothing in the way
        bool needsPermissions = false;
    };
    // With plainfile/a/b the blocking ancestor is named, not the missing folders below it.
    const std::vector<Case> cases = {
        {dir + "/ok.db", ""},
        {dir + "/new/deeper/file.db", "the folder " + dir + "/new/deeper does not exist"},
        {dir + "/plainfile/file.db", dir + "/plainfile is not a folder"},
        {dir + "/plainfile/a/b/file.db", dir + "/plainfile is not a folder"},
        {dir + "/store.db", dir + "/store.db is a folder, not a file"},
        {dir + "/readonly/file.db", "the folder " + dir + "/readonly is not writable", true},
        {dir + "/readonly/sub/file.db",
         "the folder " + dir + "/readonly is not writable (Permission denied), so " + dir +
             "/readonly/sub cannot be made",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Permission bits do not stop the superuser.
        if (c.needsPermissions && ::geteuid() == 0) continue;
        const std::string why = FileAccess::WhyNotWritable(c.file);
        // Expected text is compared as a prefix, since more detail may follow. Empty text is a
        // prefix of everything, so that case needs a full comparison.
        if (c.why.empty())
            EXPECT_EQ(why, "");
        else
            EXPECT_EQ(why.substr(0, c.why.size()), c.why);
    }
    // An ordinary user cannot delete entries inside a read-only folder, so write permission
    // returns before the clean-up.
    fs::permissions(dir + "/readonly", fs::perms::owner_all);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
