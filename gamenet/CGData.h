#pragma once
// Requests to the game server. Each request names itself; its reply kind is that name
// with "CGData" replaced by "GCData", and its route is the reply kind from its first
// "_" on, every "_" turned into "/", in lower case (GCData_Rank -> /rank).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace GameNet {

struct CGData {
    virtual ~CGData() = default;
    // The record's name ("CGData_Rank").
    virtual std::string Name() const = 0;
    // The record's public fields, keys = field names, in declaration order.
    virtual nlohmann::ordered_json ToJson() const = 0;
};

// One turn of the lucky wheel; the body is an empty object.
struct CGData_Turntable_Trigger_v2 : CGData {
    static constexpr const char* kName = "CGData_Turntable_Trigger_v2";
    std::string Name() const override { return kName; }
    nlohmann::ordered_json ToJson() const override { return nlohmann::ordered_json::object(); }
};

// One ranking list: rankType 1 overall, 2 weekly.
struct CGData_Rank : CGData {
    static constexpr const char* kName = "CGData_Rank";
    std::int64_t userID = 0;
    int rankType = 1;
    std::string Name() const override { return kName; }
    nlohmann::ordered_json ToJson() const override;
};

std::string ReplyKindOf(const std::string& requestName);
// "" when the kind has no "_".
std::string RouteOf(const std::string& replyKind);

}  // namespace GameNet
