/*
 * Turns a reply's JSON text into the record its kind names. ReadReply looks the kind up in a table
 * of reader functions, parses the text and passes the object to the matching reader, which fills a
 * new record. Bad data raises an exception instead of yielding a half-filled record, so the caller
 * gets a complete record or none.
 */
#include "gamenet/GCData.h"

#include <functional>
#include <map>

#include "engine/core/Json.h"
#include "support/net/ReplyNumber.h"

namespace GameNet {

namespace {

using MorvikGames::Net::NumberRule;
using MorvikGames::Net::ReadReplyNumber;
using nlohmann::json;

// A missing key or a null keeps the field's default; any other value that is not text throws.
void ReadText(const json& j, const char* key, std::string& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) throw engine::JsonError(std::string("field \"") + key + "\": not text");
    field = it->get<std::string>();
}

std::unique_ptr<GCData> ReadTurntable(const json& j) {
    auto reply = std::make_unique<GCData_Turntable_Trigger_v2>();
    ReadReplyNumber(j, "areaID", reply->areaID);
    ReadReplyNumber(j, "surplusTurntableNum", reply->surplusTurntableNum, NumberRule::NonNegative);
    ReadReplyNumber(j, "sumCash", reply->sumCash);
    return reply;
}

RankEntity ReadEntity(const json& j) {
    if (!j.is_object()) throw engine::JsonError("rank entry is not an object");
    RankEntity e;
    ReadText(j, "nickname", e.nickname);
    ReadText(j, "icon", e.icon);
    ReadReplyNumber(j, "param", e.param, NumberRule::NonNegative);
    ReadReplyNumber(j, "rankType", e.rankType);
    return e;
}

std::unique_ptr<GCData> ReadRank(const json& j) {
    auto reply = std::make_unique<GCData_Rank>();
    ReadReplyNumber(j, "selfRank", reply->selfRank);
    auto it = j.find("rankList");
    // A missing or null list leaves rankList unset, whereas [] sets it to an empty list.
    if (it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw engine::JsonError("field \"rankList\": not a list");
        std::vector<RankEntity> list;
        list.reserve(it->size());
        // One malformed entry throws out of the loop and fails the whole reply.
        for (const json& entry : *it) list.push_back(ReadEntity(entry));
        reply->rankList = std::move(list);
    }
    return reply;
}

}  // namespace

std::unique_ptr<GCData> ReadReply(const std::string& kind, const std::string& text) {
    using Reader = std::function<std::unique_ptr<GCData>(const json&)>;
    // A new reply kind needs an entry here, or its replies are rejected before they are parsed.
    static const std::map<std::string, Reader> readers = {
        {GCData_Turntable_Trigger_v2::kKind, &ReadTurntable},
        {GCData_Rank::kKind, &ReadRank},
    };
    auto reader = readers.find(kind);
    if (reader == readers.end()) throw engine::JsonError("unknown reply kind " + kind);
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        // Rethrown so that callers meet the same error type for broken syntax as for a wrong
        // field.
        throw engine::JsonError(e.what());
    }
    if (!j.is_object()) throw engine::JsonError("reply is not a JSON object");
    return reader->second(j);
}

}  // namespace GameNet
