#pragma once
// Range-checked reading of numbers from server replies, for every client's reply
// records. A number that does not fit its field (an integer out of range or with a
// fraction, a count below zero, an amount that is not finite or is negative) makes the
// reply malformed: engine::JsonError is thrown and the field keeps its value, so the
// caller logs and drops the reply instead of acting on a wrapped value.
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/Json.h"

namespace MorvikGames::Net {

enum class NumberRule {
    Any,
    NonNegative,  // counts and money amounts
};

namespace reply_number_detail {
[[noreturn]] void Malformed(const char* key, const std::string& why);
}

// Reads j[key] into `field`; a missing or null key keeps the field.
template <class T>
void ReadReplyNumber(const nlohmann::json& j, const char* key, T& field,
                     NumberRule rule = NumberRule::Any) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    using reply_number_detail::Malformed;
    if (!j.is_object()) Malformed(key, "reply is not a JSON object");
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_number()) Malformed(key, "not a number");
    const bool negative = it->is_number_integer() && !it->is_number_unsigned()
                              ? it->template get<long long>() < 0
                              : it->is_number_float() && it->template get<double>() < 0;
    if (negative && rule == NumberRule::NonNegative) Malformed(key, "negative");
    if constexpr (std::is_integral_v<T>) {
        if (it->is_number_unsigned()) {
            const auto v = it->template get<unsigned long long>();
            if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                Malformed(key, "out of range");
            field = static_cast<T>(v);
        } else if (it->is_number_integer()) {
            const auto v = it->template get<long long>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0) Malformed(key, "out of range");
                if (static_cast<unsigned long long>(v) >
                    static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                    Malformed(key, "out of range");
            } else {
                if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                    v > static_cast<long long>(std::numeric_limits<T>::max()))
                    Malformed(key, "out of range");
            }
            field = static_cast<T>(v);
        } else {
            // A whole number written with a fraction part ("30.0") still reads.
            const double v = it->template get<double>();
            if (!std::isfinite(v) || std::trunc(v) != v) Malformed(key, "not a whole number");
            // Compared in double: the limits of 64-bit types round to a power of two.
            if (v < static_cast<double>(std::numeric_limits<T>::min()) ||
                v >= std::ldexp(1.0, std::numeric_limits<T>::digits))
                Malformed(key, "out of range");
            field = static_cast<T>(v);
        }
    } else {
        const double v = it->template get<double>();
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            Malformed(key, "not a finite amount");
        field = static_cast<T>(v);
    }
}

}  // namespace MorvikGames::Net
