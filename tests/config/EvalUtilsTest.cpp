/*
 * Checks the rule front end as its callers use it: symbols are rewritten to words, named values
 * become typed columns, and the result is a bool or an EvalError. Logging is part of the contract,
 * so several tests install a LogCapture before evaluating. The draw tests seed the shared random
 * generator or pass a fixed draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/EvalUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "tests/LogCapture.h"

using MorvikGames::Utils::EvalError;
using MorvikGames::Utils::EvalUtils;
using MorvikGames::Utils::EvalValues;

namespace {

using testsupport::LogCapture;

TEST(EvalUtils, RewritesShorthandEverywhere) {
    // The rewrite is plain text replacement that knows neither quotes nor longer operators. An
    // exclamation mark inside a literal changes too, and "!=" turns into "Not =", which the
    // evaluator rejects; inequality is written "<>".
    EXPECT_EQ(EvalUtils::RewriteShorthand("a && !b || c"), "a And Not b Or c");
    EXPECT_EQ(EvalUtils::RewriteShorthand("a&&b"), "aAndb");
    EXPECT_EQ(EvalUtils::RewriteShorthand("name = 'x!'"), "name = 'xNot '");
    EXPECT_EQ(EvalUtils::RewriteShorthand("a != b"), "a Not = b");
}

TEST(EvalUtils, DocumentedRules) {
    EXPECT_TRUE(EvalUtils::EvalExpression("level >= 10 && vip", {{"level", 12}, {"vip", true}}));
    EXPECT_FALSE(EvalUtils::EvalExpression("level >= 10 && vip", {{"level", 9}, {"vip", true}}));
    EXPECT_TRUE(EvalUtils::EvalExpression("!(vip)", {{"vip", false}}));
    EXPECT_TRUE(EvalUtils::EvalExpression("name = 'abc'", {{"name", std::string("abc")}}));
    EXPECT_TRUE(EvalUtils::EvalExpression("a || b", {{"a", false}, {"b", true}}));
    EXPECT_TRUE(EvalUtils::EvalExpression("n > 4000000000", {{"n", std::int64_t{5'000'000'000}}}));
    EXPECT_TRUE(EvalUtils::EvalExpression("f > 0.4 && f < 0.6", {{"f", 0.5f}}));
    // "&&" glued to names makes one unknown name, as the rewrite is purely textual.
    EXPECT_THROW(EvalUtils::EvalExpression("a&&b", {{"a", true}, {"b", true}}), EvalError);
}

TEST(EvalUtils, RandIsDrawnOnEveryCall) {
    engine::Random::Seed(20240601);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) hits += EvalUtils::EvalExpression("RAND < 30", {}) ? 1 : 0;
    // About 300 of 1000 draws from 0 to 99 fall below 30. The bounds sit some four standard
    // deviations away, wide enough for another seed.
    EXPECT_GT(hits, 240);
    EXPECT_LT(hits, 360);
    EXPECT_TRUE(EvalUtils::EvalExpressionWithRand("RAND = 29", {}, 29));
    EXPECT_TRUE(EvalUtils::EvalExpression("RAND >= 0 && RAND <= 99", {}));
}

TEST(EvalUtils, ErrorsReachTheCallerWithoutEvaluatorLogging) {
    LogCapture log;
    const char* null = nullptr;
    EXPECT_THROW(EvalUtils::EvalExpression(null, {}), EvalError);
    EXPECT_THROW(EvalUtils::EvalExpression("level + 1", {{"level", 1}}), EvalError);  // not Boolean
    EXPECT_THROW(EvalUtils::EvalExpression("level >", {{"level", 1}}), EvalError);
    EXPECT_THROW(EvalUtils::EvalExpression("RAND < 3", {{"rand", 1}}), EvalError);  // reserved
    // Names that differ only in case are refused here even though the rule spells one exactly;
    // ExpressionEvaluator on its own would accept that.
    EXPECT_THROW(EvalUtils::EvalExpression("a", {{"a", true}, {"A", true}}), EvalError);
    EXPECT_TRUE(log.Has("key=level, value=1", engine::LogLevel::Info));
    for (const auto& l : log.Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST(EvalUtils, UnsupportedValueTypesBecomeInt32Columns) {
    LogCapture log;
    EXPECT_TRUE(EvalUtils::EvalExpression("u = 7", {{"u", std::uint64_t{7}}}));
    EXPECT_TRUE(log.Has("EvalExpression GetType Error!", engine::LogLevel::Error));
    // The Int32 fallback holds 7 but not 2 to the power 40, so the size of the value decides
    // between a result and an error.
    EXPECT_THROW(EvalUtils::EvalExpression("u = 7", {{"u", std::uint64_t{1} << 40}}), EvalError);
    EXPECT_THROW(EvalUtils::EvalExpression("u = 7", {{"u", std::monostate{}}}), EvalError);
}

TEST(EvalUtils, LogsEachValue) {
    LogCapture log;
    // The rule reads only vip, yet all three values are logged.
    EvalUtils::EvalExpression("vip", {{"vip", true}, {"name", std::string("abc")}, {"x", 2.5}});
    EXPECT_TRUE(log.Has("key=vip, value=True", engine::LogLevel::Info));
    EXPECT_TRUE(log.Has("key=name, value=abc", engine::LogLevel::Info));
    EXPECT_TRUE(log.Has("key=x, value=2.5", engine::LogLevel::Info));
}

}  // namespace
