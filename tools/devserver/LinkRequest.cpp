/*
 * Turns two header values and a framed body into a checked JSON object, then reads single fields
 * from it on demand. Parse checks the headers first, then the zero tail, the JSON and its
 * top-level type, so the field readers can rely on an object. A refusal names the header or field
 * at fault but does not quote its value.
 */
#include "tools/devserver/LinkRequest.h"

#include "tools/devserver/Reply.h"

namespace devserver {

namespace {

// Header values are identifiers: printable ASCII without spaces.
void CheckHeader(const char* name, const std::string& value) {
    if (value.empty()) throw BadRequest(std::string("header \"") + name + "\" is missing");
    if (value.size() > LinkRequest::kMaxHeader)
        throw BadRequest(std::string("header \"") + name + "\" is longer than " +
                         std::to_string(LinkRequest::kMaxHeader) + " bytes");
    // Bytes from 0x80 up are refused whether char is signed or not: as negative values they fail
    // the first test, as values above 126 the second.
    for (char c : value)
        if (c <= ' ' || c > '~')
            throw BadRequest(std::string("header \"") + name +
                             "\" holds a character other than printable ASCII");
}

}  // namespace

LinkRequest LinkRequest::Parse(const std::string& package, const std::string& udid,
                               std::string_view body) {
    CheckHeader("gamePackage", package);
    CheckHeader("deviceudid", udid);
    // The explicit length 4 keeps the zeros in the view, which would otherwise end at the first
    // one. A body of just four zeros passes here and then fails as JSON.
    if (body.size() < 4 || body.substr(body.size() - 4) != std::string_view("\0\0\0\0", 4))
        throw BadRequest("body: the JSON text must be followed by four zero bytes");
    const std::string_view text = body.substr(0, body.size() - 4);
    LinkRequest r;
    r.package_ = package;
    r.udid_ = udid;
    r.body_ = ParseJson(text, "body");
    if (!r.body_.is_object()) throw BadRequest("body: the JSON text is not an object");
    return r;
}

nlohmann::json LinkRequest::ParseJson(std::string_view text, const char* what) {
    // The parser's own messages quote request text into the log: only the position.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw BadRequest(std::string(what) + ": not JSON text (error at byte " +
                         std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::out_of_range&) {
        throw BadRequest(std::string(what) + ": a number in the JSON text is out of range");
    }
}

std::string LinkRequest::Text(const char* key, const std::string& fallback) const {
    const auto it = body_.find(key);
    // Null counts as absent for text fields, unlike in Integer and Number, which refuse it.
    if (it == body_.end() || it->is_null()) return fallback;
    if (!it->is_string()) throw BadRequest(std::string("field \"") + key + "\" is not a string");
    const std::string& s = it->get_ref<const std::string&>();
    if (s.size() > kMaxText)
        throw BadRequest(std::string("field \"") + key + "\" is longer than " +
                         std::to_string(kMaxText) + " bytes");
    return s;
}

int64_t LinkRequest::Integer(const char* key, int64_t fallback) const {
    const auto it = body_.find(key);
    if (it == body_.end()) return fallback;
    // A value such as 3.0 is refused too, since the parser stores it as floating point.
    if (!it->is_number_integer())
        throw BadRequest(std::string("field \"") + key + "\" is not an integer");
    return it->get<int64_t>();
}

double LinkRequest::Number(const char* key, double fallback) const {
    const auto it = body_.find(key);
    if (it == body_.end()) return fallback;
    if (!it->is_number()) throw BadRequest(std::string("field \"") + key + "\" is not a number");
    return it->get<double>();
}

}  // namespace devserver
