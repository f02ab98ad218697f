#pragma once
// Requests to the red-envelope server. Each record carries its route in `path` (not
// part of the body) and is sent as the JSON object of its fields, in the order the
// server documents them. The reply comes back under the record's name with "CG"
// replaced by "GC". Main thread only.
//
//   CGCash().SendMessage(5000).AddMessageEvent([](const GCBase& reply) { ... });
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "redpacket/GCBase.h"

class CGBase {
public:
    explicit CGBase(std::string route, std::string recordName)
        : path(std::move(route)), name_(std::move(recordName)) {}
    virtual ~CGBase() = default;

    // Sends the record (a login goes first while no login reply has arrived); returns
    // this record so AddMessageEvent can follow.
    CGBase& SendMessage(int timeout);
    // Registers `callBack` for this record's reply kind, replacing an earlier handler.
    CGBase& AddMessageEvent(std::function<void(const GCBase&)> callBack);

    // The reply kind: "GCLogin" for CGLogin and so on.
    std::string GetReceiveType() const;
    // The body's JSON object (ordered as sent).
    virtual nlohmann::ordered_json ToJson() const { return nlohmann::ordered_json::object(); }

    const std::string path;

private:
    std::string name_;
};

class CGLogin : public CGBase {
public:
    static constexpr const char* Route = "login/v2";
    // Fills every field from the device, the build and the feature's package name.
    CGLogin();
    nlohmann::ordered_json ToJson() const override;

    std::string device = "android";
    std::string deviceidfa;
    std::string appversion;
    std::string deviceudid;
    std::string gamePackage;
    std::string realGamePackage;
    std::string channelId;
    std::string IMEI;
};

class CGLookAd : public CGBase {
public:
    explicit CGLookAd(int passedId) : CGBase("look/ad/v2", "CGLookAd"), currentPassedID(passedId) {}
    nlohmann::ordered_json ToJson() const override;
    int currentPassedID;
};

class CGCash : public CGBase {
public:
    CGCash() : CGBase("cash/v2", "CGCash") {}
};

class CGCashTrigger : public CGBase {
public:
    CGCashTrigger(std::string account, std::string phone, std::string name)
        : CGBase("cash/trigger/v2", "CGCashTrigger"),
          aliPayAccount(std::move(account)),
          phoneNumber(std::move(phone)),
          realName(std::move(name)) {}
    nlohmann::ordered_json ToJson() const override;

    float cashNum = 30;
    // Personal data: it goes into the request body and nowhere else (no log line, no
    // tracking, no settings key).
    std::string aliPayAccount;
    std::string phoneNumber;
    std::string realName;
};

class CGCashRecord : public CGBase {
public:
    CGCashRecord() : CGBase("cash/record/v2", "CGCashRecord") {}
};
