#pragma once
// Replies of the game server, read from their JSON text by kind. Keys a record lacks
// are skipped; fields the text lacks keep their defaults; a value of the wrong type or
// a number out of its field's range makes the reply malformed (engine::JsonError).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GameNet {

struct GCData {
    virtual ~GCData() = default;
};

struct GCData_Turntable_Trigger_v2 : GCData {
    static constexpr const char* kKind = "GCData_Turntable_Trigger_v2";
    int areaID = 0;               // the winning slice, counted from 1
    int surplusTurntableNum = 0;  // turns left today
    float sumCash = 0;            // cash balance after the turn, yuan
};

struct RankEntity {
    std::string nickname;
    std::string icon;  // avatar index as decimal text
    double param = 0;  // levels passed
    int rankType = 0;
};

struct GCData_Rank : GCData {
    static constexpr const char* kKind = "GCData_Rank";
    int selfRank = 0;
    std::optional<std::vector<RankEntity>> rankList;  // absent when the reply has none
};

// A new record of the type `kind` names, read from `text`. Throws engine::JsonError on
// an unknown kind or a malformed reply.
std::unique_ptr<GCData> ReadReply(const std::string& kind, const std::string& text);

}  // namespace GameNet
