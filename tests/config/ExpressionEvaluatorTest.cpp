/*
 * Exercises the rule language directly, with no shorthand rewriting and no RAND. Rules run against
 * one fixed row of typed columns, and two parameterized suites separate those that must give a
 * Boolean from those that must raise EvalError. The remaining tests cover result types, name
 * lookup and the limits on length and nesting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ExpressionEvaluator.h"

using MorvikGames::Utils::CellValue;
using MorvikGames::Utils::Column;
using MorvikGames::Utils::ColumnType;
using MorvikGames::Utils::EvalError;
using MorvikGames::Utils::ExpressionEvaluator;
using MorvikGames::Utils::ExprValue;

namespace {

// The tables below depend on these values. "big" does not fit in 32 bits, "num" is text that reads
// as a number while "name" is not, and "Mixed" has a capital so that lookup by case can be told
// apart.
std::vector<Column> Row() {
    return {
        {"level", ColumnType::Int32, std::int32_t{12}},
        {"big", ColumnType::Int64, std::int64_t{5'000'000'000}},
        {"rate", ColumnType::Double, 0.25},
        {"vip", ColumnType::Boolean, true},
        {"name", ColumnType::String, std::string("abc")},
        {"num", ColumnType::String, std::string("42")},
        {"Mixed", ColumnType::Int32, std::int32_t{7}},
    };
}

ExprValue Eval(const std::string& rule) {
    return ExpressionEvaluator::Evaluate(rule, Row());
}

struct BoolCase {
    const char* rule;
    bool expected;
};

class BooleanRules : public ::testing::TestWithParam<BoolCase> {};

// The type is asserted first because std::get would throw on another alternative and hide which
// rule failed.
TEST_P(BooleanRules, Evaluate) {
    ExprValue v = Eval(GetParam().rule);
    ASSERT_TRUE(std::holds_alternative<bool>(v)) << GetParam().rule;
    EXPECT_EQ(std::get<bool>(v), GetParam().expected) << GetParam().rule;
}

// Some cases pin down a parse by its result. "not level = 12" negates the finished comparison,
// giving false; binding Not to level first would be an error, since Not refuses numbers. "7 / 2 =
// 3.5" shows that dividing integers keeps the fraction. In the quote case a doubled quote stands
// for one, so 'it' plus '''s' joins to it's.
INSTANTIATE_TEST_SUITE_P(
    Language, BooleanRules,
    ::testing::Values(
        // precedence: Not below comparisons, And above Or
        BoolCase{"not level = 12", false}, BoolCase{"true or false and false", true},
        BoolCase{"(true or false) and false", false}, BoolCase{"NOT NOT vip", true},
        BoolCase{"level >= 10 AnD vip", true}, BoolCase{"level <> 12", false},
        BoolCase{"level < 12 or level > 12", false}, BoolCase{"level <= 12", true},
        // arithmetic
        BoolCase{"1 + 2 * 3 = 7", true}, BoolCase{"(1 + 2) * 3 = 9", true},
        BoolCase{"7 / 2 = 3.5", true}, BoolCase{"level % 5 = 2", true},
        BoolCase{"-level + 2 = -10", true}, BoolCase{"7.5 % 2 = 1.5", true},
        BoolCase{"big > level * 1000", true}, BoolCase{"rate * 4 = 1", true},
        BoolCase{"1e3 = 1000", true}, BoolCase{".5 = rate * 2", true},
        // text
        BoolCase{"name = 'abc'", true}, BoolCase{"name = 'ABC'", false},
        BoolCase{"name < 'abd'", true}, BoolCase{"name + 'd' = 'abcd'", true},
        BoolCase{"'it''s' = 'it' + '''s'", true},
        // text beside a number or Boolean is converted
        BoolCase{"num = 42", true}, BoolCase{"num + 1 = 43", true}, BoolCase{"vip = 'TRUE'", true},
        // column names: exact case first, any case otherwise; brackets
        BoolCase{"LEVEL = 12", true}, BoolCase{"[Mixed] = 7", true}, BoolCase{"mixed = 7", true},
        BoolCase{"TRUE = vip", true}));

class FailingRules : public ::testing::TestWithParam<const char*> {};

TEST_P(FailingRules, RaiseEvalError) {
    EXPECT_THROW(Eval(GetParam()), EvalError) << GetParam();
}

// Besides syntax errors, these are type mismatches and arithmetic that has no result. The largest
// 64-bit integer plus one overflows, and so does negating the smallest, which is built by
// subtraction because its magnitude is no valid positive literal. 1e999 lies beyond the range of a
// double.
INSTANTIATE_TEST_SUITE_P(Language, FailingRules,
                         ::testing::Values("", "level >", "(level = 12", "level = 12)",
                                           "unknown = 1", "aAndb", "level Not = 3", "'open",
                                           "[open", "level = 1 2", "vip + 1", "name * 2",
                                           "not level", "level and vip", "name = 3",
                                           "vip = 'maybe'", "1 / 0", "level % 0",
                                           "9223372036854775807 + 1", "-(-9223372036854775807 - 1)",
                                           "12abc", "level # 3", "1e999 = 1", "vip < 1"));

TEST(ExpressionEvaluator, ResultKeepsItsType) {
    // An Int32 column widens to 64 bits in arithmetic, so asking for int32_t here would throw.
    EXPECT_EQ(std::get<std::int64_t>(Eval("level + 1")), 13);
    EXPECT_DOUBLE_EQ(std::get<double>(Eval("level / 8")), 1.5);
    EXPECT_EQ(std::get<std::string>(Eval("name")), "abc");
}

TEST(ExpressionEvaluator, AmbiguousCaseInsensitiveName) {
    std::vector<Column> row = {{"Ab", ColumnType::Int32, std::int32_t{1}},
                               {"aB", ColumnType::Int32, std::int32_t{2}}};
    // An exact spelling settles the choice and yields 2. "ab" matches both columns only when case
    // is ignored, so neither may be picked.
    EXPECT_EQ(std::get<std::int64_t>(ExpressionEvaluator::Evaluate("aB", row)), 2);
    EXPECT_THROW(ExpressionEvaluator::Evaluate("ab", row), EvalError);
}

TEST(ExpressionEvaluator, HostileInputEndsWithAnError) {
    // Deep nesting stops at the depth limit instead of exhausting the stack.
    for (const char* unit : {"(", "not ", "-"}) {
        std::string deep;
        for (int i = 0; i < 5000; ++i) deep += unit;
        deep += "true";
        EXPECT_THROW(ExpressionEvaluator::Evaluate(deep, {}), EvalError) << unit;
    }
    // Long flat chains are loops, not recursion, and are fine within the length limit.
    std::string chain = "1";
    // One plus a thousand further ones is 1001. The text is about 4000 characters long, so
    // kMaxLength must stay above that.
    for (int i = 0; i < 1000; ++i) chain += " + 1";
    chain += " = 1001";
    EXPECT_TRUE(std::get<bool>(ExpressionEvaluator::Evaluate(chain, {})));
    EXPECT_THROW(
        ExpressionEvaluator::Evaluate(std::string(ExpressionEvaluator::kMaxLength + 1, ' '), {}),
        EvalError);
    // Nesting within the limit works.
    std::string ok(ExpressionEvaluator::kMaxDepth - 1, '(');
    // Each opened bracket is closed again, so depth is the only thing under test.
    ok += "true" + std::string(ExpressionEvaluator::kMaxDepth - 1, ')');
    EXPECT_TRUE(std::get<bool>(ExpressionEvaluator::Evaluate(ok, {})));
}

}  // namespace
