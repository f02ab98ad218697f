#pragma once
// One request of the game's server link: a POST carrying the headers "gamePackage"
// and "deviceudid" and a body of JSON text followed by four zero bytes. Parse checks
// all of it and throws BadRequest with a readable reason; the field readers do the
// same for a field of the wrong type or size.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace devserver {

class LinkRequest {
public:
    static constexpr size_t kMaxHeader = 128;  // bytes in one header value
    static constexpr size_t kMaxText = 256;    // bytes in one string field

    // `package` and `udid` are the two header values (empty when absent).
    static LinkRequest Parse(const std::string& package, const std::string& udid,
                             std::string_view body);
    // JSON text of a request; BadRequest naming `what` ("body", "event") when it does
    // not parse or holds a number no double can hold (1e400).
    static nlohmann::json ParseJson(std::string_view text, const char* what);

    const std::string& Package() const { return package_; }
    const std::string& Udid() const { return udid_; }
    const nlohmann::json& Body() const { return body_; }

    // Field readers: the value when present and of the right type, `fallback` when
    // the key is absent; a value of another type is a BadRequest.
    std::string Text(const char* key, const std::string& fallback = "") const;
    int64_t Integer(const char* key, int64_t fallback) const;
    double Number(const char* key, double fallback) const;
    bool Has(const char* key) const { return body_.contains(key); }

private:
    std::string package_;
    std::string udid_;
    nlohmann::json body_;
};

}  // namespace devserver
