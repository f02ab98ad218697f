#include "redpacket/GCBase.h"

#include <unordered_map>

#include "engine/core/Json.h"
#include "support/net/ReplyNumber.h"

namespace {

using MorvikGames::Net::NumberRule;
using MorvikGames::Net::ReadReplyNumber;

void RequireObject(const nlohmann::json& j) {
    if (!j.is_object())
        throw engine::JsonError(std::string("reply is not a JSON object but ") + j.type_name());
}

void ReadBool(const nlohmann::json& j, const char* key, bool& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_boolean()) throw engine::JsonError(std::string(key) + ": not true or false");
    field = it->get<bool>();
}

void ReadString(const nlohmann::json& j, const char* key, std::string& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) throw engine::JsonError(std::string(key) + ": not a string");
    field = it->get<std::string>();
}

template <class T>
redpacket::ReplyFactory Make() {
    return [] { return std::make_unique<T>(); };
}

}  // namespace

void GCLogin::Read(const nlohmann::json& j) {
    RequireObject(j);
    ReadReplyNumber(j, "id", id);
    ReadBool(j, "hasRedPacket", hasRedPacket);
    ReadReplyNumber(j, "sumCash", sumCash, NumberRule::NonNegative);
    ReadReplyNumber(j, "surplusTurntableNum", surplusTurntableNum);
    // A negative count of turns means none left, not a debt of turns.
    if (surplusTurntableNum < 0) surplusTurntableNum = 0;
    ReadReplyNumber(j, "cashLimit", cashLimit, NumberRule::NonNegative);
}

void GCLookAd::Read(const nlohmann::json& j) {
    RequireObject(j);
    ReadBool(j, "hasRedPacket", hasRedPacket);
}

void GCCash::Read(const nlohmann::json& j) {
    RequireObject(j);
    ReadReplyNumber(j, "redMoney", redMoney, NumberRule::NonNegative);
    ReadReplyNumber(j, "sumCash", sumCash, NumberRule::NonNegative);
    ReadBool(j, "hasRedPacket", hasRedPacket);
    ReadBool(j, "isIndulge", isIndulge);
}

void GCCashTrigger::Read(const nlohmann::json& j) {
    RequireObject(j);
    ReadBool(j, "isCash", isCash);
    ReadReplyNumber(j, "surplusCash", surplusCash, NumberRule::NonNegative);
    ReadString(j, "uuid", uuid);
    ReadString(j, "TIP", TIP);
}

void GCCashRecord::Read(const nlohmann::json& j) {
    RequireObject(j);
    ReadString(j, "uuid", uuid);
    ReadReplyNumber(j, "cashNum", cashNum, NumberRule::NonNegative);
    ReadString(j, "createTime", createTime);
}

redpacket::ReplyFactory GetClassByName(const std::string& typeName) {
    static const std::unordered_map<std::string, redpacket::ReplyFactory> table = {
        {"GCLogin", Make<GCLogin>()},
        {"GCLookAd", Make<GCLookAd>()},
        {"GCCash", Make<GCCash>()},
        {"GCCashTrigger", Make<GCCashTrigger>()},
        {"GCCashRecord", Make<GCCashRecord>()},
    };
    auto it = table.find(typeName);
    return it == table.end() ? redpacket::ReplyFactory{} : it->second;
}
