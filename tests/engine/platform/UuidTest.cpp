/*
 * Checks that generated ids are well formed, distinct over 1000 calls, and unaffected by reseeding
 * the engine's random source.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/platform/Random.h"
#include "engine/platform/Uuid.h"

namespace engine {
namespace {

TEST(UuidTest, RandomVersionFourInCanonicalForm) {
    // The fixed 4 is the version digit; 8, 9, a or b carries the variant bits 10.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string id = Uuid::NewGuid();
        ASSERT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
    // Seeding the game's random source must not make ids repeat.
    Random::Seed(1);
    std::string a = Uuid::NewGuid();
    Random::Seed(1);
    EXPECT_NE(Uuid::NewGuid(), a);
}

}  // namespace
}  // namespace engine
