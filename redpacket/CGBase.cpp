/*
 * Sends the red-envelope requests as JSON and ties each one to its reply. SendMessage passes the
 * reply kind along with the body, and AddMessageEvent registers the handler under the same kind,
 * so both depend on GetReceiveType. Without a controller, nothing is sent or registered.
 */
#include "redpacket/CGBase.h"

#include "config/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "redpacket/RedEnvelopeManager.h"
#include "support/net/morvik/NetworkManager.h"
#include "tracking/DeviceInfo.h"
#include "tracking/GamePlugin.h"

CGBase& CGBase::SendMessage(int timeout) {
    RedEnvelopeManager* manager = RedEnvelopeManager::Instance();
    if (!manager) {
        engine::Log::Error("red envelope: no controller; " + name_ + " not sent");
        return *this;
    }
    // The server knows the player only after a login; the link keeps send order, so
    // the login reaches the server first.
    if (manager->playerId == 0 && path != CGLogin::Route) manager->SendLoginMsg();
    // Only the route is logged, because the body may hold a payment account, phone number and real
    // name.
    manager->DebugLog("向服务器发送" + path);
    const std::string body = ToJson().dump();
    morvik::NetworkManager::SendMessage(manager->url + "/" + path, GetReceiveType(),
                                        engine::Bytes(body.begin(), body.end()), timeout);
    return *this;
}

CGBase& CGBase::AddMessageEvent(std::function<void(const GCBase&)> callBack) {
    if (RedEnvelopeManager* manager = RedEnvelopeManager::Instance())
        manager->AddMessageEvent(GetReceiveType(), std::move(callBack));
    return *this;
}

std::string CGBase::GetReceiveType() const {
    // Drops the two letters "CG", so "CGLookAd" becomes "GCLookAd". A record name must have at
    // least two characters, or substr throws.
    return "GC" + name_.substr(2);
}

// The values are read once, at construction. gamePackage comes from the controller if there is
// one, while realGamePackage is the application identifier either way.
CGLogin::CGLogin() : CGBase(Route, "CGLogin") {
    deviceidfa = morvik::DeviceInfo::Instance().DeviceIdfa;
    appversion = engine::Application::Version();
    deviceudid = morvik::NetworkManager::GetUDID();
    if (RedEnvelopeManager* manager = RedEnvelopeManager::Instance())
        gamePackage = manager->GetFakerPackName();
    else
        gamePackage = engine::Application::Identifier();
    realGamePackage = engine::Application::Identifier();
    channelId = MorvikGames::BuildTools::Config::AppConfig::Instance().GetChannelID();
    IMEI = GamePlugin::GetIMEI();
}

nlohmann::ordered_json CGLogin::ToJson() const {
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // fields in the body. A plain json object would sort the keys.
    nlohmann::ordered_json j;
    j["device"] = device;
    j["deviceidfa"] = deviceidfa;
    j["appversion"] = appversion;
    j["deviceudid"] = deviceudid;
    j["gamePackage"] = gamePackage;
    j["realGamePackage"] = realGamePackage;
    j["channelId"] = channelId;
    j["IMEI"] = IMEI;
    return j;
}

nlohmann::ordered_json CGLookAd::ToJson() const {
    nlohmann::ordered_json j;
    j["currentPassedID"] = currentPassedID;
    return j;
}

nlohmann::ordered_json CGCashTrigger::ToJson() const {
    nlohmann::ordered_json j;
    j["cashNum"] = cashNum;
    j["aliPayAccount"] = aliPayAccount;
    j["phoneNumber"] = phoneNumber;
    j["realName"] = realName;
    return j;
}
