/*
 * Checks that the chosen text size survives a round trip through the settings, where it is kept as
 * a name under "text_size", and that the scale follows it. Values that are not one of the three
 * names read as Standard, are reported, and stay in the store unchanged.
 */
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "support/TextSize.h"
#include "tests/LogCapture.h"

namespace {

// Settings outlive a single test, so they are wiped on both sides: the first check below relies on
// an empty store, and later tests must not find a size left here.
class TextSizeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Settings::DeleteAll(); }
    void TearDown() override { engine::Settings::DeleteAll(); }
};

TEST_F(TextSizeTest, EachSizeIsStoredUnderItsNameAndReadBack) {
    EXPECT_EQ(TextSize::Current(), TextSize::Size::Standard);  // nothing stored yet
    EXPECT_FLOAT_EQ(TextSize::Scale(), 1.0f);
    const struct {
        TextSize::Size size;
        const char* stored;
        float scale;
    } cases[] = {
        {TextSize::Size::Large, "large", 1.15f},
        {TextSize::Size::ExtraLarge, "extra_large", 1.3f},
        {TextSize::Size::Standard, "standard", 1.0f},
    };
    // Standard comes last, so going back from another size has to write "standard" rather than
    // leave "extra_large" behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TextSize::Set(c.size);
        EXPECT_EQ(engine::Settings::GetString("text_size"), c.stored);
        EXPECT_EQ(TextSize::Current(), c.size);
        EXPECT_FLOAT_EQ(TextSize::Scale(), c.scale);
    }
}

TEST_F(TextSizeTest, AnUnknownStoredValueReadsAsStandardAndIsKept) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    for (const char* bad : {"huge", "", "LARGE"}) {
        SCOPED_TRACE(bad);
        engine::Settings::SetString("text_size", bad);
        EXPECT_EQ(TextSize::Current(), TextSize::Size::Standard);
        EXPECT_EQ(TextSize::Current(), TextSize::Size::Standard);  // read again: one line
        EXPECT_EQ(engine::Settings::GetString("text_size"), bad);  // left for the player
        // The count is per value: two reads of "huge" give one line, and "LARGE" then gets its
        // own, which also shows that names are matched by case.
        EXPECT_EQ(log.CountOf(std::string("Settings \"text_size\" holds \"") + bad +
                              "\", not standard, large or extra_large: using the standard size"),
                  1);
    }
    engine::Settings::SetInt("text_size", 2);  // a number, not a name
    EXPECT_EQ(TextSize::Current(), TextSize::Size::Standard);
}

}  // namespace
