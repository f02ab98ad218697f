/*
 * Checks that log messages reach subscribers, a log file and the console as expected. The log is
 * used through static calls, so its subscribers, file and echo setting are shared by the whole
 * process, and each test puts back what it changed. Subscribers get repeats one by one, while the
 * console folds them into a count.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

TEST(LogTest, SubscribersGetEveryMessageWithLevelAndStack) {
    engine::Log::SetEchoEnabled(false);
    std::vector<std::tuple<std::string, std::string, engine::LogLevel>> got;
    // The callback refers to a local vector, so it has to be unsubscribed before that vector goes
    // out of scope.
    int id = engine::Log::Subscribe([&](const std::string& m, const std::string& s, engine::LogLevel l) {
        got.emplace_back(m, s, l);
    });
    engine::Log::Info("a");
    engine::Log::Warning("b");
    engine::Log::Error("c");
    engine::Log::Exception("d", "at frame 1");
    engine::Log::Unsubscribe(id);
    // Logged after the unsubscribe, so it must not raise the count above four.
    engine::Log::Info("after");
    engine::Log::SetEchoEnabled(true);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(std::get<2>(got[1]), engine::LogLevel::Warning);
    EXPECT_EQ(std::get<0>(got[3]), "d");
    EXPECT_EQ(std::get<1>(got[3]), "at frame 1");
    EXPECT_EQ(std::get<2>(got[3]), engine::LogLevel::Exception);
}

TEST(LogTest, SubscriberMayLogAndFileGetsLinesFromThreads) {
    engine::Log::SetEchoEnabled(false);
    auto path = std::filesystem::temp_directory_path() / "idiom-log-test.txt";
    // Clears what an earlier run may have left, so that the line count covers this run only.
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::Log::SetFile(path.string()));
    int nested = 0;
    int id = engine::Log::Subscribe([&](const std::string& m, const std::string&, engine::LogLevel) {
        // Only the single "outer" message passes this test. The inner message and those of the
        // workers do not, so there is no endless recursion and the plain int is not changed by
        // several threads.
        if (m == "outer") {
            ++nested;
            engine::Log::Info("inner");  // must not deadlock
        }
    });
    engine::Log::Info("outer");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) engine::Log::Info("worker");
        });
    // The threads must have ended before the file is counted, or lines could still be on their
    // way.
    for (auto& t : threads) t.join();
    engine::Log::Unsubscribe(id);
    engine::Log::SetFile("");
    engine::Log::SetEchoEnabled(true);
    EXPECT_EQ(nested, 1);
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    // One outer line, one inner line and 4 x 50 worker lines make 202.
    EXPECT_EQ(lines, 202);
    std::filesystem::remove(path);
}

TEST(LogTest, ConsoleFoldsBackToBackRepeatsButSubscribersSeeAll) {
    int seen = 0;
    int id = engine::Log::Subscribe([&](const std::string&, const std::string&, engine::LogLevel) { ++seen; });
    engine::Log::SetEchoEnabled(true);
    // It comes before the capture, so it is absent from the console text but still counts for the
    // subscriber: 1 + 5 + 1 = 7.
    engine::Log::Error("log test starts");  // settles repeats earlier tests left pending
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) engine::Log::Error("server down");
    // A different message ends the run of repeats, which brings out the line with the count of 4.
    engine::Log::Error("server up");
    std::string console = testing::internal::GetCapturedStderr();
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(console,
              "[error] server down\n[error] (the message above came 4 more times)\n[error] server up\n");
}
