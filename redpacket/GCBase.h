#pragma once
// Replies of the red-envelope server, read from JSON. A missing (or null) key leaves
// its field at zero, false or empty; a key of the wrong type, or a number out of its
// field's range, makes the whole reply malformed (engine::JsonError), so the dispatch
// logs and drops it and nothing acts on a half-read value.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class GCBase {
public:
    virtual ~GCBase() = default;
    virtual void Read(const nlohmann::json& j) = 0;
};

class GCLogin : public GCBase {
public:
    void Read(const nlohmann::json& j) override;
    int id = 0;  // 0: not logged in
    bool hasRedPacket = false;
    float sumCash = 0;  // yuan
    int surplusTurntableNum = 0;
    int cashLimit = 0;  // yuan; 0 keeps the current limit
};

class GCLookAd : public GCBase {
public:
    void Read(const nlohmann::json& j) override;
    bool hasRedPacket = false;
};

class GCCash : public GCBase {
public:
    void Read(const nlohmann::json& j) override;
    float redMoney = 0;  // yuan
    float sumCash = 0;   // yuan
    bool hasRedPacket = false;
    bool isIndulge = false;
};

class GCCashTrigger : public GCBase {
public:
    void Read(const nlohmann::json& j) override;
    bool isCash = false;
    float surplusCash = 0;  // yuan
    std::string uuid;
    std::string TIP;
};

class GCCashRecord : public GCBase {
public:
    void Read(const nlohmann::json& j) override;
    std::string uuid;
    int cashNum = 0;         // yuan
    std::string createTime;  // decimal milliseconds since 1970-01-01 00:00 UTC
};

namespace redpacket {
using ReplyFactory = std::function<std::unique_ptr<GCBase>()>;
}

// The reply record of a reply kind ("GCLogin" ...): a fixed table. Empty for a kind
// the client does not know.
redpacket::ReplyFactory GetClassByName(const std::string& typeName);
