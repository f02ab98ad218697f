/*
 * Checks the parser that turns program arguments into a set of options. Good input must yield
 * every value in its proper type, whether written with a space or an equals sign; bad input must
 * yield no options and an error text that points at the cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Lets a test leave out the error text. When asked for, it is overwritten even after a successful
// parse.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto cl = CommandLine::Parse(args, e);
    if (error) *error = e;
    return cl;
}

TEST(CommandLineTest, EveryOptionInBothForms) {
    auto cl = Parse({"--headless", "--content", "c", "--data=d", "--seed", "42", "--frames=3",
                     "--autoplay", "2", "--screenshot", "s.png", "--size", "1080x1920", "--log",
                     "l.txt", "--ca-file=ca.pem"});
    ASSERT_TRUE(cl);
    EXPECT_TRUE(cl->headless);
    EXPECT_FALSE(cl->help);
    EXPECT_EQ(cl->content, "c");
    EXPECT_EQ(cl->data, "d");
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->frames, 3);
    EXPECT_EQ(cl->autoplay, 2);
    EXPECT_EQ(cl->screenshot, "s.png");
    EXPECT_EQ(cl->width, 1080);
    EXPECT_EQ(cl->height, 1920);
    EXPECT_EQ(cl->log, "l.txt");
    EXPECT_EQ(cl->caFile, "ca.pem");

    auto plain = Parse({});
    ASSERT_TRUE(plain);
    // Options that were not given stay empty, which keeps "absent" apart from a given number such
    // as 0.
    EXPECT_FALSE(plain->autoplay);
    EXPECT_FALSE(plain->frames);
    EXPECT_TRUE(Parse({"--help"})->help);
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // The numeric rows cover a sign on the unsigned seed, trailing letters after a valid start,
    // and a value too large for a 32-bit int. The size rows cover a missing part, a zero side and
    // a third part.
    const std::vector<Case> cases = {
        {{"--fly"}, "unknown option --fly"},
        {{"-x"}, "unknown option -x"},
        {{"level5"}, "unexpected argument"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--frames", "0"}, "at least 1"},
        {{"--autoplay", "two"}, "\"two\""},
        {{"--autoplay", "99999999999"}, "--autoplay"},
        {{"--size", "540"}, "WIDTHxHEIGHT"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "540x960x2"}, "--size"},
        {{"--headless=yes"}, "takes no value"},
        {{"--data="}, "non-empty"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
        // Looks for a fragment only, so the wording around it may change freely.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
