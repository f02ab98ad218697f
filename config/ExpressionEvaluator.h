#pragma once
// A small evaluator of infix rule expressions over one row of named, typed
// columns. It only parses and computes: there is no way for a rule to call
// code, define anything or loop. Input length and nesting depth are bounded so
// that any text finishes quickly and cannot exhaust the stack.
//
// Language (keywords and column names are case-insensitive, an exact-case
// column match wins):
//   or      := and  { OR and }
//   and     := not  { AND not }
//   not     := NOT not | compare
//   compare := sum  [ (= | <> | < | > | <= | >=) sum ]
//   sum     := term { (+ | -) term }
//   term    := unary { (* | / | %) unary }
//   unary   := (- | +) unary | primary
//   primary := number | 'text' | TRUE | FALSE | name | [name] | ( or )
//
// Numbers: integer literals are 64-bit integers (too large: double); a literal
// with a point or exponent is a double. Integer + - * % stay integers (overflow
// is an error); "/" always divides as doubles. "+" on two texts concatenates.
// Text literals use single quotes; a doubled quote '' stands for one quote.
// Comparisons: numbers compare as numbers; texts compare byte-wise (case
// matters); a text compared with a number or a boolean is converted to that
// type first (an unconvertible text is an error). Every operand of AND, OR and
// NOT must be boolean. Every operand is evaluated (no short-circuit), so a rule
// is checked in full on every call.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace MorvikGames::Utils {

// Raised for any rule that cannot be evaluated: syntax, unknown column, type
// mismatch, arithmetic fault, or a limit exceeded.
class EvalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ColumnType { Boolean, Int32, Int64, Double, String };

// A cell value of the evaluation row.
using CellValue = std::variant<bool, std::int32_t, std::int64_t, double, std::string>;

struct Column {
    std::string name;
    ColumnType type = ColumnType::Int32;
    CellValue value = std::int32_t{0};
};

// Result of an evaluated expression (integers widened to 64 bits).
using ExprValue = std::variant<bool, std::int64_t, double, std::string>;

class ExpressionEvaluator {
public:
    // Longest rule text accepted, in bytes.
    static constexpr std::size_t kMaxLength = 8192;
    // Deepest nesting of parentheses and unary operators accepted.
    static constexpr int kMaxDepth = 64;

    // Evaluates `expression` over the row. Throws EvalError.
    static ExprValue Evaluate(std::string_view expression, const std::vector<Column>& row);
};

}  // namespace MorvikGames::Utils
