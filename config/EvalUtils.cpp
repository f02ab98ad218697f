/*
 * Turns a rule text and a list of named values into one true or false answer. The public overloads
 * all end in Run, which rewrites the shorthand, checks the names, builds a single row of typed
 * columns with RAND as the last one, and hands both to ExpressionEvaluator. Bad input is reported
 * by throwing EvalError, so false always means that the rule was computed and did not hold.
 */
#include "config/EvalUtils.h"

#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Random.h"

namespace MorvikGames::Utils {
namespace {

// Copies the text between hits and resumes after each hit, so inserted text is never searched
// again. `from` must not be empty: an empty match would not advance `pos` and the loop would not
// end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(text, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

// Gives the shortest text that reads back as the same value in its own type. Being a template
// keeps a float a float: 0.1f is logged as "0.1", not with the extra digits it shows once widened
// to double.
template <class F>
std::string FloatText(F v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string ValueText(const EvalValue& v) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FloatText(f); }
        std::string operator()(double d) const { return FloatText(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(std::uint64_t u) const { return std::to_string(u); }
    };
    return std::visit(Visitor{}, v);
}

// Folds only the ASCII letters, independent of locale; other bytes must match exactly.
bool SameNameIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

Column MakeColumn(const std::string& name, const EvalValue& value) {
    Column c;
    c.name = name;
    // Type order matters: a Boolean first, then the wide integer, then floats.
    if (auto* b = std::get_if<bool>(&value)) {
        c.type = ColumnType::Boolean;
        c.value = *b;
    } else if (auto* l = std::get_if<std::int64_t>(&value)) {
        c.type = ColumnType::Int64;
        c.value = *l;
    } else if (auto* f = std::get_if<float>(&value)) {
        c.type = ColumnType::Double;
        // Widening is exact, so a float keeps its rounding: 0.1f becomes about 0.100000001 and
        // does not equal the double 0.1.
        c.value = static_cast<double>(*f);
    } else if (auto* d = std::get_if<double>(&value)) {
        c.type = ColumnType::Double;
        c.value = *d;
    } else if (auto* i = std::get_if<std::int32_t>(&value)) {
        c.type = ColumnType::Int32;
        c.value = *i;
    } else if (auto* s = std::get_if<std::string>(&value)) {
        c.type = ColumnType::String;
        c.value = *s;
    } else {
        // Reached by an empty value or an unsigned 64-bit one, and logged even when the value then
        // fits. An unsigned 12 is stored as a 32-bit 12, while 3000000000 exceeds 2147483647 and
        // throws.
        engine::Log::Error("EvalExpression GetType Error!");
        c.type = ColumnType::Int32;
        auto* u = std::get_if<std::uint64_t>(&value);
        if (!u) throw EvalError("value of '" + name + "' cannot be stored as an integer");
        if (*u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw EvalError("value of '" + name + "' does not fit a 32-bit integer");
        c.value = static_cast<std::int32_t>(*u);
    }
    return c;
}

bool Run(std::string_view expression, const EvalValues& values, bool drawRand,
         std::int32_t fixedRand) {
    // Measures the caller's text before the rewrite, which can lengthen it: each "!" grows by
    // three characters.
    if (expression.size() > ExpressionEvaluator::kMaxLength)
        throw EvalError("expression longer than " +
                        std::to_string(ExpressionEvaluator::kMaxLength) + " bytes");
    std::string rule = EvalUtils::RewriteShorthand(expression);
    std::vector<Column> row;
    row.reserve(values.size() + 1);
    for (const auto& [name, value] : values) {
        engine::Log::Info("key=" + name + ", value=" + ValueText(value));
        if (name.empty()) throw EvalError("variable with an empty name");
        if (SameNameIgnoreCase(name, "RAND") || SameNameIgnoreCase(name, "RESULT"))
            throw EvalError("variable name '" + name + "' is reserved");
        // Letter case is ignored here as well, so "Level" and "level" clash.
        for (const Column& c : row)
            if (SameNameIgnoreCase(c.name, name))
                throw EvalError("variable '" + name + "' given twice");
        row.push_back(MakeColumn(name, value));
    }
    Column rand;
    rand.name = "RAND";
    rand.type = ColumnType::Int32;
    // Drawn once per evaluation, so a rule that reads RAND twice sees the same number. "RAND < 30"
    // holds for 0 to 29, that is 30 draws in 100. A fixed value is used as given, without a range
    // check, and leaves the random generator untouched.
    rand.value = drawRand ? static_cast<std::int32_t>(engine::Random::Range(0, 100)) : fixedRand;
    row.push_back(std::move(rand));

    ExprValue result = ExpressionEvaluator::Evaluate(rule, row);
    // A number is not taken as true or false: a rule such as "level + 1" throws.
    if (auto* b = std::get_if<bool>(&result)) return *b;
    throw EvalError("rule does not give a Boolean value");
}

}  // namespace

std::string EvalUtils::RewriteShorthand(std::string_view expression) {
    std::string s(expression);
    // None of the replacements contains a later search text, so the three passes do not disturb
    // each other. "!vip" becomes "Not vip".
    s = ReplaceAll(std::move(s), "&&", "And");
    s = ReplaceAll(std::move(s), "||", "Or");
    s = ReplaceAll(std::move(s), "!", "Not ");
    return s;
}

// String literals choose this overload. It tests for null before the pointer becomes a
// string_view, which may not be built from null.
bool EvalUtils::EvalExpression(const char* expression, const EvalValues& values) {
    if (!expression) throw EvalError("expression is null");
    return Run(expression, values, true, 0);
}

bool EvalUtils::EvalExpression(const std::string& expression, const EvalValues& values) {
    return Run(expression, values, true, 0);
}

bool EvalUtils::EvalExpressionWithRand(std::string_view expression, const EvalValues& values,
                                       std::int32_t rand) {
    return Run(expression, values, false, rand);
}

}  // namespace MorvikGames::Utils
