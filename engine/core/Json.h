#pragma once
// Field-by-name JSON mapping for plain records.
//
//   struct Foo { int a = 3; std::string b; };
//   ENGINE_JSON_RECORD(Foo, a, b)
//
// Reading: a missing key keeps the field's constructor default; a key whose
// value has the wrong type raises engine::JsonError (so does text that is not
// JSON). Writing emits every listed field under its own name.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {
template <class T>
void ReadField(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        it->get_to(field);
    } catch (const nlohmann::json::exception& e) {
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
