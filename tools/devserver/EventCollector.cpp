#include "tools/devserver/EventCollector.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#include "tools/devserver/LinkRequest.h"
#include "tools/devserver/ReportFrame.h"

namespace devserver {

namespace {

std::optional<int64_t> Decimal(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    const std::string& s = it->get_ref<const std::string&>();
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string TextOf(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The device a record speaks for: the first id its device block carries. The short
// block sent with every event has no UDID, so the platform ids stand in for it. A
// desktop build reads none of them; its records then speak for the one id-less
// installation of their package and channel on this machine, which the login event
// ("OnRedPacketLoginSuccess" with the player's id) ties to the player.
std::string DeviceOf(const nlohmann::json& userInfo) {
    if (!userInfo.is_object()) return {};
    for (const char* key : {"udid", "AndroidID", "IMEI", "OAID", "idfa"}) {
        std::string id = TextOf(userInfo, key);
        if (!id.empty()) return id;
    }
    const std::string package = TextOf(userInfo, "identifier");
    if (package.empty()) return {};
    return EventCollector::kIdlessDevicePrefix + package + "/" + TextOf(userInfo, "channelID");
}

// The value of a "Key:value" line of an error report.
std::string LineValue(std::string_view text, std::string_view key) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (line.substr(0, key.size()) == key) return std::string(line.substr(key.size()));
        at = end + 1;
    }
    return {};
}

}  // namespace

Reply EventCollector::Event(std::string_view body) {
    const std::string text = ReportFrame::Decode(body);
    const nlohmann::json record = LinkRequest::ParseJson(text, "event");
    if (!record.is_object()) throw BadRequest("event: the record is not a JSON object");
    const auto name = record.find("eventName");
    if (name == record.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        throw BadRequest("event: \"eventName\" is missing or not a string");
    if (name->get_ref<const std::string&>().size() > kMaxName)
        throw BadRequest("event: \"eventName\" is longer than " + std::to_string(kMaxName) +
                         " bytes");
    for (const char* member : {"userInfo", "parameters", "atadInfoParameters"})
        if (record.contains(member) && !record[member].is_object())
            throw BadRequest(std::string("event: \"") + member + "\" is not an object");

    const std::string eventName = name->get<std::string>();
    const nlohmann::json params = record.value("parameters", nlohmann::json::object());
    std::optional<int64_t> level;
    std::optional<int64_t> loginPlayer;
    if (eventName == "Level") level = Decimal(params, "levelId");
    if (eventName == "OnRedPacketLoginSuccess") loginPlayer = Decimal(params, "playerId");
    const std::string device = DeviceOf(record.value("userInfo", nlohmann::json::object()));
    store_.AddReport({0, clock_(), "event", device, eventName, text}, level, loginPlayer);
    return Reply::Json("{}");
}

Reply EventCollector::Error(std::string_view body) {
    const std::string text = ReportFrame::Decode(body);
    std::string wrapped;
    try {
        wrapped = nlohmann::json{{"text", text}}.dump();
    } catch (const nlohmann::json::exception&) {
        throw BadRequest("error report: the text is not UTF-8");
    }
    store_.AddReport({0, clock_(), "error", LineValue(text, "UDID:"), "MusicError", wrapped},
                     std::nullopt, std::nullopt);
    return Reply::Json("{}");
}

}  // namespace devserver
