// The command line, and the binary's start and clean stop on a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/devserver/DevClient.h"
#include "tools/devserver/DevServerOptions.h"

namespace fs = std::filesystem;
using devserver::DevServerOptions;

// A good command line gives a result that tests true; a refused one gives an empty result and
// writes its reason to the stream passed in.
TEST(DevServerOptionsTest, ParsesFlagsAndRefusesBadOnes) {
    std::ostringstream err;
    const auto o = DevServerOptions::Parse(
        {"--data", "/tmp/d", "--port", "0", "--doc", "/tmp/doc.json", "--log", "/tmp/log.txt"}, "",
        err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->port, 0);
    EXPECT_EQ(o->docPath, "/tmp/doc.json");
    EXPECT_EQ(o->logPath, "/tmp/log.txt");

    // No flags at all is valid, and the defaults fill in the port and data folder.
    const auto defaults = DevServerOptions::Parse({}, "", err);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->port, 8443);
    EXPECT_NE(defaults->dataDir.find("idiom-devserver"), std::string::npos);
    EXPECT_TRUE(DevServerOptions::Parse({"--help"}, "", err)->help);

    // 65536 is one past the largest TCP port and -1 is below the range; "84x" would pass a parser
    // that stopped at the first non-digit. The rest are a flag without its value, an empty folder
    // name and an unknown flag.
    const std::vector<std::vector<std::string>> bad = {{"--port", "65536"}, {"--port", "-1"},
                                                       {"--port", "84x"},   {"--port"},
                                                       {"--data", ""},      {"--verbose"}};
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0]);
        // A new stream for each case, so an earlier message cannot satisfy this check.
        std::ostringstream why;
        EXPECT_FALSE(DevServerOptions::Parse(args, "", why));
        EXPECT_NE(why.str().find("devserver: "), std::string::npos);
    }
}

TEST(DevServerOptionsTest, BinaryStartsServesAndStopsCleanlyOnSigterm) {
    const fs::path dir =
        fs::temp_directory_path() / ("devserver-bin-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string binary = std::string(IDIOM_BINARY_DIR) + "/devserver";
    // std::system returns a wait status, and WEXITSTATUS takes the exit code from it: 0 for help,
    // 2 for a bad flag.
    EXPECT_EQ(WEXITSTATUS(std::system((binary + " --help >/dev/null").c_str())), 0);
    EXPECT_EQ(WEXITSTATUS(std::system((binary + " --bogus 2>/dev/null").c_str())), 2);

    // The pipe carries the child's standard output, the one place where the port chosen for --port
    // 0 can be read.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must not return into the test runner: it either becomes the server or leaves
    // through _exit with 127 when execl fails.
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        const std::string data = (dir / "data").string();
        const std::string log = (dir / "log.txt").string();
        ::execl(binary.c_str(), binary.c_str(), "--data", data.c_str(), "--port", "0", "--log",
                log.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // The first line names the address; the fourth the CA file.
    FILE* in = ::fdopen(out[0], "r");
    std::string lines;
    char buf[512];
    // Reading stops after four lines because the running server keeps the pipe open and a read to
    // the end would block; if the child dies early, fgets sees the end and the loop stops too.
    for (int i = 0; i < 4 && std::fgets(buf, sizeof buf, in); ++i) lines += buf;
    std::fclose(in);
    const size_t at = lines.find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << lines;
    // The match is 10 characters long, so the text after it starts at the port, and stoi stops at
    // the first non-digit.
    const int port = std::stoi(lines.substr(at + 10));
    EXPECT_NE(lines.find((dir / "data" / "ca.pem").string()), std::string::npos) << lines;

    {
        // The inner scope destroys the client before the signal is sent, so it holds no connection
        // during the stop.
        devserver::DevClient client(port, (dir / "data" / "ca.pem").string());
        EXPECT_EQ(client.Get("/").status, 200);
    }
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    // Waiting for the exit also means the log is complete when it is read below.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // WIFEXITED separates a handled SIGTERM, which ends in a normal exit, from a process killed by
    // the signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ostringstream log;
    log << std::ifstream(dir / "log.txt").rdbuf();
    EXPECT_NE(log.str().find("stopping on SIGTERM"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("devserver: stopped"), std::string::npos);
    fs::remove_all(dir);
}
