/*
 * Runs the red-envelope cycle for the player whose device id is in the request header: login
 * reports the state, an ad look may grant an envelope, opening it adds to the balance, and a
 * withdrawal takes the fixed limit off again. After login, changes to a player happen inside the
 * callback given to the store's Update, and the reply is built afterwards from the player it
 * returns. Amounts are kept in whole cents and become yuan only for the game.
 */
#include "tools/devserver/RedPacketService.h"

#include <nlohmann/json.hpp>

#include "tools/devserver/WheelTurns.h"

namespace devserver {

namespace {

const char* kNotLoggedIn = "设备未登录,请重新进入游戏";

}  // namespace

bool RedPacketService::Serves(const std::string& route) {
    return route == "login/v2" || route == "look/ad/v2" || route == "cash/v2" ||
           route == "cash/trigger/v2" || route == "cash/record/v2";
}

Reply RedPacketService::Handle(const std::string& route, const LinkRequest& r) {
    if (route == "login/v2") return Login(r);
    if (route == "look/ad/v2") return LookAd(r);
    if (route == "cash/v2") return Cash(r);
    if (route == "cash/trigger/v2") return CashTrigger(r);
    // The last route needs no test as long as callers ask Serves first; a route added there needs
    // a line here, or it is answered as a record request.
    return CashRecord(r);
}

int64_t RedPacketService::EnvelopeCents(int64_t balanceCents) {
    const int64_t left = kCashLimitCents - balanceCents;
    // At or above the limit an envelope still pays one cent, so the result is at least 1 and Cash
    // can read 0 as no envelope opened.
    if (left <= 0) return 1;
    // A balance of 2950 gets the whole gap of 50. A balance of 0 with a draw of 200 goes on to the
    // share: 3000 * 200 / 1000 = 600 cents.
    if (left <= kLastStepCents) return left;
    // 10% to 30% of what is left, never less than a cent.
    const int64_t permille = random_.Range(100, 300);
    return std::max<int64_t>(1, left * permille / 1000);
}

Reply RedPacketService::Login(const LinkRequest& r) {
    LoginInfo info;
    info.udid = r.Udid();
    // A body without the field falls back to the header and passes; a value that is present must
    // equal it.
    const std::string bodyUdid = r.Text("deviceudid", r.Udid());
    if (bodyUdid != r.Udid())
        throw BadRequest("field \"deviceudid\" differs from the \"deviceudid\" header");
    // Read only to check their type and size; the server keeps no use for them.
    r.Text("device");
    r.Text("realGamePackage");
    r.Text("gamePackage");
    info.androidId = r.Text("deviceidfa");
    info.imei = r.Text("IMEI");
    info.appVersion = r.Text("appversion");
    info.channel = r.Text("channelId");
    info.package = r.Package();
    const int64_t now = clock_();
    const Player p = store_.Login(info, now);
    nlohmann::json out = {{"id", p.id},
                          {"hasRedPacket", p.hasEnvelope},
                          {"sumCash", Yuan(p.balanceCents)},
                          {"surplusTurntableNum", WheelTurnsLeft(p, now)},
                          {"cashLimit", kCashLimitCents / 100}};
    return Reply::Json(out.dump());
}

Reply RedPacketService::LookAd(const LinkRequest& r) {
    r.Integer("currentPassedID", -1);
    const auto p = store_.Update(r.Udid(), clock_(), [&](Player& p, std::optional<Withdrawal>&) {
        p.looks += 1;
        // A player holds at most one envelope, so a look while one is waiting is counted but draws
        // nothing.
        if (!p.hasEnvelope && random_.Range(0, 100) < kGrantPercent) {
            p.hasEnvelope = true;
            p.grants += 1;
        }
    });
    if (!p) return Reply::Tips(kNotLoggedIn);
    return Reply::Json(nlohmann::json{{"hasRedPacket", p->hasEnvelope}}.dump());
}

Reply RedPacketService::Cash(const LinkRequest& r) {
    int64_t amount = 0;
    const auto p = store_.Update(r.Udid(), clock_(), [&](Player& p, std::optional<Withdrawal>&) {
        if (!p.hasEnvelope) return;
        amount = EnvelopeCents(p.balanceCents);
        p.balanceCents += amount;
        p.hasEnvelope = false;
        p.opens += 1;
    });
    if (!p) return Reply::Tips(kNotLoggedIn);
    if (amount == 0) return Reply::Tips("当前没有可以领取的红包");
    nlohmann::json out = {{"redMoney", Yuan(amount)},
                          {"sumCash", Yuan(p->balanceCents)},
                          {"hasRedPacket", p->hasEnvelope},
                          {"isIndulge", false}};
    return Reply::Json(out.dump());
}

Reply RedPacketService::CashTrigger(const LinkRequest& r) {
    // The requested sum is only checked for its type: a withdrawal takes exactly kCashLimitCents,
    // so a balance of 3050 leaves 50.
    r.Number("cashNum", 0);
    const std::string account = r.Text("aliPayAccount");
    const std::string phone = r.Text("phoneNumber");
    const std::string name = r.Text("realName");
    const int64_t now = clock_();
    std::string tip;
    std::string uuid;
    const auto p = store_.Update(r.Udid(), now, [&](Player& p, std::optional<Withdrawal>& w) {
        if (account.empty() || phone.empty() || name.empty()) {
            tip = "请填写完整的提现信息";
            return;
        }
        if (p.balanceCents < kCashLimitCents) {
            tip = "余额不足" + std::to_string(kCashLimitCents / 100) + "元,暂不能提现";
            return;
        }
        // The uuid doubles as the success flag: it is filled only on this path, together with the
        // deduction and the record, and isCash is derived from it.
        uuid = random_.Uuid();
        p.balanceCents -= kCashLimitCents;
        w = Withdrawal{p.id, uuid, kCashLimitCents, now};
    });
    if (!p) return Reply::Tips(kNotLoggedIn);
    nlohmann::json out = {{"isCash", !uuid.empty()},
                          {"surplusCash", Yuan(p->balanceCents)},
                          {"uuid", uuid},
                          {"TIP", tip}};
    return Reply::Json(out.dump());
}

Reply RedPacketService::CashRecord(const LinkRequest& r) {
    const auto p = store_.FindByUdid(r.Udid());
    if (!p) return Reply::Tips(kNotLoggedIn);
    const auto w = store_.LastWithdrawal(p->id);
    // Without a withdrawal there is no record to show; an empty reply leaves the
    // game's record panel as it is and reports nothing.
    if (!w) return Reply::Empty();
    // Here 3000 cents become the whole number 30, and the time goes out as a string of
    // milliseconds.
    nlohmann::json out = {{"uuid", w->uuid},
                          {"cashNum", w->cents / 100},
                          {"createTime", std::to_string(w->createdMs)}};
    return Reply::Json(out.dump());
}

}  // namespace devserver
