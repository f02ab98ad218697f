#pragma once
// Evaluates a boolean rule text over named values, for example
//   EvalUtils::EvalExpression("level >= 10 && vip", {{"level", 12}, {"vip", true}})
// The shorthand "&&", "||" and "!" are rewritten to And, Or and "Not " everywhere in
// the text (inside quoted text too), so "!" only negates and inequality is "<>".
// Besides the given values a rule may read RAND, a whole number drawn uniformly from
// 0 to 99 on every call. Language and limits: config/ExpressionEvaluator.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "config/ExpressionEvaluator.h"

namespace MorvikGames::Utils {

// A value handed to a rule. std::monostate (no value) and unsigned 64-bit integers are
// not column types of their own: they are stored as 32-bit integers, and one that
// cannot be (no value, or out of range) fails the evaluation.
using EvalValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string,
                               std::monostate, std::uint64_t>;

// Variables in the order their columns are made; names must be distinct and must not
// be RAND or RESULT (any letter case).
using EvalValues = std::vector<std::pair<std::string, EvalValue>>;

class EvalUtils {
public:
    // True when the rule holds. Throws EvalError when the expression is null, does not
    // parse, reads an unknown name, fails to compute, or does not give a Boolean.
    static bool EvalExpression(const char* expression, const EvalValues& values);
    static bool EvalExpression(const std::string& expression, const EvalValues& values);

    // The same with RAND fixed to `rand` instead of drawn (for callers that need a
    // reproducible outcome).
    static bool EvalExpressionWithRand(std::string_view expression, const EvalValues& values,
                                       std::int32_t rand);

    // The textual shorthand rewrite applied before parsing.
    static std::string RewriteShorthand(std::string_view expression);
};

}  // namespace MorvikGames::Utils
