// Rule expressions from the configuration document: any text either evaluates or is
// refused with EvalError (anything else escaping is a crash here), over a row with a
// column of every type; the shorthand rewrite is total.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "config/EvalUtils.h"
#include "config/ExpressionEvaluator.h"
#include "fuzz/FuzzCheck.h"

using namespace MorvikGames::Utils;

namespace {

const std::vector<Column>& Row() {
    static const std::vector<Column> row = {
        {"vip", ColumnType::Boolean, true},
        {"level", ColumnType::Int32, std::int32_t{12}},
        {"big", ColumnType::Int64, std::numeric_limits<std::int64_t>::max()},
        {"small", ColumnType::Int64, std::numeric_limits<std::int64_t>::min()},
        {"cash", ColumnType::Double, 98.5},
        {"channel", ColumnType::String, std::string("default")},
    };
    return row;
}

const EvalValues& Values() {
    static const EvalValues values = {
        {"vip", true},
        {"level", std::int32_t{12}},
        {"big", std::numeric_limits<std::int64_t>::max()},
        {"ratio", 0.5f},
        {"cash", 98.5},
        {"channel", std::string("default")},
        {"huge", std::numeric_limits<std::uint64_t>::max()},
    };
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    try {
        (void)ExpressionEvaluator::Evaluate(text, Row());
    } catch (const EvalError&) {
    }
    (void)EvalUtils::RewriteShorthand(text);
    try {
        const bool first = EvalUtils::EvalExpressionWithRand(text, Values(), 42);
        FUZZ_CHECK(EvalUtils::EvalExpressionWithRand(text, Values(), 42) == first);
    } catch (const EvalError&) {
    }
    return 0;
}
