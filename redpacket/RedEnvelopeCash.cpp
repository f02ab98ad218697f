// Withdrawal and the last cash record of RedEnvelopeManager.
#include <charconv>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Settings.h"
#include "redpacket/CGBase.h"
#include "redpacket/RedEnvelopeManager.h"
#include "redpacket/ViewRefs.h"
#include "support/i18n/LanguageLocalizationManager.h"
#include "ui/TipsManager.h"

using engine::GameObject;

namespace {

using redpacket_views::IsActive;
using redpacket_views::SetActive;
using redpacket_views::SetText;
std::string InputText(const engine::Ref<engine::InputField>& input) {
    engine::InputField* field = input.Get();
    return field ? field->text() : std::string();
}
void ShowTip(const std::string& text) {
    if (TipsManager* tips = TipsManager::Instance()) tips->ShowTips(text);
}
morvik::LanguageLocalizationManager& Lang() {
    return morvik::LanguageLocalizationManager::Instance();
}

// The first `count` characters (code points) of `text`, all of it when shorter.
std::string FirstCharacters(const std::string& text, int count) {
    std::string out;
    size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        const size_t len = engine::Utf8SequenceLength(text, i);
        out.append(text, i, len);
        i += len;
    }
    return out;
}

}  // namespace

void RedEnvelopeManager::SetCashLimit(int _cashLimit) {
    cashLimit = _cashLimit;
    const std::string limit = std::to_string(cashLimit);
    if (isAbroad) {
        SetText(ui.fillInfoCashTips, Lang().Format("cashLimit", limit));
        SetText(ui.cashNoEnoughTips, Lang().Format("cashLimit", limit));
        SetText(ui.recordInfoCashLimitTips, Lang().Format("jine", limit));
    } else {
        SetText(ui.fillInfoCashTips, "提现金额：" + limit + "元");
        SetText(ui.cashNoEnoughTips, "红包金额达到" + limit + ".00元方可提现");
        SetText(ui.recordInfoCashLimitTips, "金额：" + limit + "元");
    }
    RefreshHaveOpenCashTip();
}

void RedEnvelopeManager::RefreshHaveOpenCashTip() {
    std::string text;
    engine::Color tint = engine::Color::White();
    if (isAbroad) {
        text = Lang().Format("cashnum", std::to_string(cashLimit));
    } else {
        // In whole cents: a float just under the limit that rounds to it has reached it.
        const std::int64_t missing =
            static_cast<std::int64_t>(cashLimit) * 100 - ToCents(GetPlayerMoney());
        if (missing > 0) {
            text = "再赚" + TwoDecimals(static_cast<double>(missing) / 100) + "元即可以提现";
            tint.a = 180.f / 255;
        } else {
            text = "当前可提现";
        }
        if (engine::Image* img = ui.haveOpenGetCashImg.Get()) img->color = tint;
    }
    SetText(ui.haveOpenCashTips, text);
    if (engine::Text* tips = ui.haveOpenCashTips.Get()) tips->gameObject()->SetActive(true);
}

void RedEnvelopeManager::OpenCashTips() {
    const bool reached = ToCents(GetPlayerMoney()) >= static_cast<std::int64_t>(cashLimit) * 100;
    if (reached || !isLoginSuccess) {
        ObjShowAnim(ui.fillInfo.Get(), true);
        return;
    }
    SetActive(ui.cashTips, true);
    if (GameObject* tips = ui.cashTips.Get(); tips && tips->childCount() > 0)
        ObjShowAnim(tips->GetChild(0), true);
}

void RedEnvelopeManager::CloseCashTips() {
    GameObject* tips = ui.cashTips.Get();
    if (!tips) return;
    engine::Ref<GameObject> ref(tips);
    if (tips->childCount() == 0) {
        tips->SetActive(false);
        return;
    }
    HideThenDeactivate(tips->GetChild(0), [ref] {
        if (GameObject* t = ref.Get()) t->SetActive(false);
    });
}

void RedEnvelopeManager::OnSubInfoHandle() {
    if (isHaveSub) return;
    const std::string name = InputText(ui.nameInput);
    const std::string account = InputText(ui.acountInput);
    std::string phone = InputText(ui.phoneInput);
    if (name.empty()) {
        ShowTip(Lang().GetString("shuruxingming"));
        return;
    }
    if (account.empty()) {
        ShowTip(isAbroad ? Lang().GetString("shuruzhanghao") : "请输入支付宝账号");
        return;
    }
    if (!isAbroad) {
        if (phone.empty()) {
            ShowTip("请输入手机号");
            return;
        }
        if (TipsManager::CharacterCount(phone) != 11) {
            ShowTip("请输入正确的手机号");
            return;
        }
    } else {
        phone = kOverseasPhone;
        if (engine::InputField* field = ui.phoneInput.Get()) field->SetText(phone);
    }
    isHaveSub = true;
    engine::Ref<RedEnvelopeManager> self(this);
    CGCashTrigger(account, phone, name)
        .SendMessage(kTimeout)
        .AddMessageEvent([self](const GCBase& r) {
            if (RedEnvelopeManager* m = self.Get())
                m->CashTriggerHandle(dynamic_cast<const GCCashTrigger&>(r));
        });
}

void RedEnvelopeManager::CashTriggerHandle(const GCCashTrigger& reply) {
    isHaveSub = false;
    if (reply.isCash && reply.surplusCash <= 0)
        StoreBalance(0, false, PlainDecimal(0));  // paid out in full: nothing is left to keep
    else
        SetPlayerMoney(reply.surplusCash, false);
    if (reply.isCash) {
        ObjShowAnim(ui.SubInfo.Get(), true);
        SetText(ui.acountText, InputText(ui.acountInput) + (isAbroad ? "" : "（已绑定）"));
        SetText(ui.idText, FirstCharacters(reply.uuid, 8) + std::to_string(playerId));
    } else {
        ShowTip(reply.TIP);
    }
    RefreshState();
    SetText(ui.haveOpenTitle, isAbroad ? Lang().GetString("gongxihuode") : "恭喜获得");
    SetActive(ui.haveOpenGetCashTitle, true);
    SetText(ui.allRedNum,
            "<color=#F2740E>" + Lang().Format("yue", PlainDecimal(GetPlayerMoney())) + "</color>");
    RequestCashRecord();
}

void RedEnvelopeManager::RequestCashRecord() {
    engine::Ref<RedEnvelopeManager> self(this);
    CGCashRecord().SendMessage(kTimeout).AddMessageEvent([self](const GCBase& r) {
        if (RedEnvelopeManager* m = self.Get())
            m->CashRecordHandle(dynamic_cast<const GCCashRecord&>(r));
    });
}

std::string RedEnvelopeManager::RecordDate(std::int64_t millis) {
    // Shown in the server's zone, UTC+8, whatever the device's zone.
    const std::int64_t seconds = millis / 1000 - (millis % 1000 < 0 ? 1 : 0) + 8 * 3600;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

void RedEnvelopeManager::CashRecordHandle(const GCCashRecord& reply) {
    std::int64_t millis = 0;
    const auto& s = reply.createTime;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), millis);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw std::invalid_argument("createTime \"" + s + "\" is not a decimal integer");
    CashRecord record;
    record.cashDate = RecordDate(millis);
    record.cashNum = reply.cashNum;
    record.cashID = FirstCharacters(reply.uuid, 8) + std::to_string(playerId);
    lastCashRecord = record;
    RefreshState();
}

void RedEnvelopeManager::OpenCashRecord() {
    if (!lastCashRecord) return;
    ObjShowAnim(ui.cashRecord.Get(), true);
    SetText(ui.recordID, Lang().Format("dingdanhao", lastCashRecord->cashID));
    SetText(ui.recordDate, Lang().Format("riqi", lastCashRecord->cashDate));
    // The record's own amount: the limit may have changed since that withdrawal.
    SetText(ui.recordCashNum, Lang().Format("jine", std::to_string(lastCashRecord->cashNum)));
}

void RedEnvelopeManager::CloseCashRecord() {
    HideThenDeactivate(ui.cashRecord.Get());
}

void RedEnvelopeManager::CloseInfo() {
    if (IsActive(ui.fillInfo)) HideThenDeactivate(ui.fillInfo.Get());
    if (IsActive(ui.SubInfo)) HideThenDeactivate(ui.SubInfo.Get());
    if (IsActive(ui.cashRecord)) CloseCashRecord();
}
