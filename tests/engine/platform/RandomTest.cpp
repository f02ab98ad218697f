/*
 * Pins down the random numbers: equal seeds give equal streams, integer ranges leave out the upper
 * end and float ranges stay within both ends. Random works on one shared stream, while each
 * RandomGenerator carries its own. Seeds are fixed, so every run sees the same numbers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/platform/Random.h"

namespace engine {
namespace {

TEST(RandomTest, SeedFixesTheSequenceOnEveryPlatform) {
    Random::Seed(20240611);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::Range(0, 100));
    Random::Seed(20240611);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::Range(0, 100), first[i]);

    // Pinned: generated content depends on this exact stream.
    RandomGenerator g(42);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(g.Range(0, 1000));
    // The float below is drawn after these six from the same stream, so a change in how much a
    // call consumes would shift it too.
    EXPECT_EQ(ints, (std::vector<int>{406, 824, 450, 662, 381, 428}));
    EXPECT_FLOAT_EQ(g.Value(), 0.57457036f);
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
    RandomGenerator g(7);
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 3}, Case{-5, -2}, Case{-1, 1}, Case{10, 11}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = g.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // 2000 draws cover at most three values; -1 to 1 yields just -1 and 0, so two.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);  // every value turns up
    }
    // An empty or reversed range gives the lower argument back.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        // The span is 4294967295, which a signed int cannot hold.
        int v = g.Range(INT_MIN, INT_MAX);  // span wider than int: no overflow
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    RandomGenerator g(9);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = g.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        float r = g.Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
    }
    // The mean of 20000 uniform draws strays by about 0.002, so the tolerance is some ten times
    // that.
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
    EXPECT_EQ(g.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace engine
