/*
 * Checks how a number in a server reply is read into a typed field. A value that does not fit the
 * field or its rule raises an error and leaves the field as it was, while a missing or null value
 * is accepted and also changes nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/net/ReplyNumber.h"

namespace {

using MorvikGames::Net::NumberRule;
using MorvikGames::Net::ReadReplyNumber;

template <class T>
bool Reads(const std::string& text, T& field, NumberRule rule = NumberRule::Any) {
    // Just JsonError counts as a refusal; another exception type passes through and fails the
    // test.
    try {
        ReadReplyNumber(nlohmann::json::parse(text), "v", field, rule);
        return true;
    } catch (const engine::JsonError&) {
        return false;
    }
}

TEST(ReplyNumberTest, IntegersMustBeWholeAndFitTheirField) {
    struct Case {
        const char* json;
        NumberRule rule;
        bool ok;
        int value;  // the field after reading; 7 is its value before
    };
    // The limits are those of a 32-bit int: 2147483648 is one above the largest and -2147483649
    // one below the smallest. 30.0 passes because it has no fraction, 2.5 does not, and a quoted
    // "5" is not taken as a number.
    const Case cases[] = {
        {R"({"v": 42})", NumberRule::Any, true, 42},
        {R"({"v": -3})", NumberRule::Any, true, -3},
        {R"({"v": 30.0})", NumberRule::Any, true, 30},
        {R"({})", NumberRule::Any, true, 7},
        {R"({"v": null})", NumberRule::Any, true, 7},
        {R"({"v": 2147483648})", NumberRule::Any, false, 7},
        {R"({"v": -2147483649})", NumberRule::Any, false, 7},
        {R"({"v": 18446744073709551615})", NumberRule::Any, false, 7},
        {R"({"v": 1e30})", NumberRule::Any, false, 7},
        {R"({"v": 2.5})", NumberRule::Any, false, 7},
        {R"({"v": -1})", NumberRule::NonNegative, false, 7},
        {R"({"v": "5"})", NumberRule::Any, false, 7},
        {R"({"v": true})", NumberRule::Any, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        int field = 7;
        EXPECT_EQ(Reads(c.json, field, c.rule), c.ok);
        EXPECT_EQ(field, c.value);
    }
    std::int64_t id = 0;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through double would
    // give a value one too small.
    EXPECT_TRUE(Reads(R"({"v": 9007199254740993})", id));
    EXPECT_EQ(id, 9007199254740993LL);
    // About 9.22e18 is the most a signed 64-bit field holds, so 9.3e18 has to be refused even
    // though it is whole.
    EXPECT_FALSE(Reads(R"({"v": 9.3e18})", id));
}

TEST(ReplyNumberTest, AmountsMustBeFiniteAndNotNegativeWhenTheyAreMoney) {
    double cash = 1;
    EXPECT_TRUE(Reads(R"({"v": 12.5})", cash, NumberRule::NonNegative));
    EXPECT_DOUBLE_EQ(cash, 12.5);
    EXPECT_FALSE(Reads(R"({"v": -0.01})", cash, NumberRule::NonNegative));
    float small = 0;
    // 1e39 is a valid double but lies above the float limit of about 3.4e38, so the check depends
    // on the field's type.
    EXPECT_FALSE(Reads(R"({"v": 1e39})", small));
    EXPECT_DOUBLE_EQ(cash, 12.5);
}

}  // namespace
