#pragma once
// Field-by-name JSON mapping for plain records.
//
//   struct Foo { int a = 3; std::string b; };
//   ENGINE_JSON_RECORD(Foo, a, b)
//
// Reading: a missing key keeps the field's constructor default; a key whose
// value has the wrong type raises engine::JsonError (so does text that is not
// JSON). Integer fields, and integers inside lists and string maps, are read with
// ReadInteger: a number that does not fit the field is an error, never wrapped or
// truncated; so is a number beyond a float field's range. Writing emits every listed field under its own name.
#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one way content integers are read: `value` as an integer of type T. Throws
// JsonError when it is not a number (true/false included), has a fractional part, or
// lies outside T's range. A whole number written with a fraction or an exponent (3.0,
// 1e2) reads as that integer.
template <std::integral T>
T ReadInteger(const nlohmann::json& value) {
    static_assert(!std::is_same_v<T, bool>, "true and false are not integers");
    using Limits = std::numeric_limits<T>;
    auto outOfRange = [&value] {
        return JsonError(value.dump() + " is outside " + std::to_string(Limits::min()) + " to " +
                         std::to_string(Limits::max()));
    };
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (!std::in_range<T>(u)) throw outOfRange();
        return static_cast<T>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (!std::in_range<T>(i)) throw outOfRange();
        return static_cast<T>(i);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d)
            throw JsonError(value.dump() + " is not a whole number");
        // T's range as doubles: its minimum and 2^digits (one past its maximum) are exact.
        if (d < static_cast<double>(Limits::min()) || d >= std::ldexp(1.0, Limits::digits))
            throw outOfRange();
        return static_cast<T>(d);
    }
    throw JsonError(std::string("expected an integer, found ") + value.type_name());
}

namespace json_detail {
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class U, class C, class A>
struct IsStringMap<std::map<std::string, U, C, A>> : std::true_type {};

// Reads `j` into `out`: integers through ReadInteger, lists and string maps element by
// element (so their integers are checked too), anything else (strings, floats, bools,
// records) through the mapper.
template <class T>
void ReadValue(const nlohmann::json& j, T& out) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        out = ReadInteger<T>(j);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array())
            throw JsonError(std::string("expected an array, found ") + j.type_name());
        T items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            try {
                ReadValue(j[i], item);
            } catch (const JsonError& e) {
                throw JsonError("item " + std::to_string(i) + ": " + e.what());
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object())
            throw JsonError(std::string("expected an object, found ") + j.type_name());
        T entries;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type item{};
            try {
                ReadValue(it.value(), item);
            } catch (const JsonError& e) {
                throw JsonError("key \"" + it.key() + "\": " + e.what());
            }
            entries.emplace(it.key(), std::move(item));
        }
        out = std::move(entries);
    } else {
        // A number beyond a float field's range would read as infinity, which no
        // written record can hold (it is written as null).
        if constexpr (std::is_floating_point_v<T>) {
            if (j.is_number_float() &&
                std::fabs(j.get<double>()) > static_cast<double>(std::numeric_limits<T>::max()))
                throw JsonError(j.dump() + " is outside the range of a " +
                                (sizeof(T) == sizeof(float) ? "float" : "double"));
        }
        try {
            j.get_to(out);
        } catch (const nlohmann::json::exception& e) {
            throw JsonError(e.what());
        }
    }
}

template <class T>
void ReadField(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        ReadValue(*it, field);
    } catch (const JsonError& e) {
        throw JsonError(std::string("field \"") + key + "\": " + e.what());
    }
}
}  // namespace json_detail

// Parses text into a record of type T; throws JsonError on any failure.
template <class T>
T FromJson(std::string_view text) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) throw JsonError("JSON document is not an object");
    T value{};
    try {
        from_json(j, value);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }
    return value;
}

template <class T>
std::string ToJson(const T& value) {
    nlohmann::json j;
    to_json(j, value);
    return j.dump();
}

}  // namespace engine

#define ENGINE_JSON_DETAIL_READ(field) ::engine::json_detail::ReadField(j, #field, v.field);
#define ENGINE_JSON_DETAIL_WRITE(field) j[#field] = v.field;

// Defines to_json/from_json for a record with public fields, by field name.
#define ENGINE_JSON_RECORD(Type, ...)                                              \
    inline void to_json(nlohmann::json& j, const Type& v) {                        \
        j = nlohmann::json::object();                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_DETAIL_WRITE, __VA_ARGS__)) \
    }                                                                              \
    inline void from_json(const nlohmann::json& j, Type& v) {                      \
        if (!j.is_object()) throw ::engine::JsonError(#Type " is not a JSON object"); \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_DETAIL_READ, __VA_ARGS__)) \
    }
