/*
 * Writes the ranking request as JSON and derives reply kinds and routes from request names.
 */
#include "gamenet/CGData.h"

#include <cctype>

namespace GameNet {

nlohmann::ordered_json CGData_Rank::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["userID"] = userID;
    j["rankType"] = rankType;
    return j;
}

// Replaces the first "CGData"; a name without it comes back unchanged.
std::string ReplyKindOf(const std::string& requestName) {
    static constexpr std::string_view kRequest = "CGData", kReply = "GCData";
    std::string kind = requestName;
    if (const size_t at = kind.find(kRequest); at != std::string::npos)
        kind.replace(at, kRequest.size(), kReply);
    return kind;
}

// "GCData_Turntable_Trigger_v2" gives "/turntable/trigger/v2"; the leading slash comes from the
// first "_".
std::string RouteOf(const std::string& replyKind) {
    const size_t first = replyKind.find('_');
    if (first == std::string::npos) return "";
    std::string route = replyKind.substr(first);
    for (char& c : route) {
        if (c == '_') c = '/';
        // The unsigned cast matters because tolower is undefined for negative char values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return route;
}

}  // namespace GameNet
