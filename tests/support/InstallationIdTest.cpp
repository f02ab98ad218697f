/*
 * Checks that the installation id is made on first use, kept in Settings and returned unchanged
 * until its key is deleted.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/Settings.h"
#include "support/InstallationId.h"

namespace {

using support::InstallationId;

TEST(InstallationIdTest, MadeOnceAsGuidDashMillisAndKeptInTheStore) {
    engine::Settings::DeleteAll();
    const std::string first = InstallationId::Get();
    EXPECT_TRUE(std::regex_match(
        first,
        std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}-[0-9]{13}")))
        << first;
    EXPECT_EQ(InstallationId::Get(), first);
    EXPECT_EQ(engine::Settings::GetString("__CommonUtils_UDID___"), first);
    // Deleting the key must be enough to get a new id, so Get may not keep answering from a copy
    // in memory.
    engine::Settings::DeleteKey("__CommonUtils_UDID___");
    const std::string second = InstallationId::Get();
    EXPECT_NE(second, first);
    EXPECT_EQ(engine::Settings::GetString("__CommonUtils_UDID___"), second);
    engine::Settings::DeleteAll();
}

}  // namespace
