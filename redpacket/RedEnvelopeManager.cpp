#include "redpacket/RedEnvelopeManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "redpacket/CGBase.h"
#include "support/i18n/LanguageLocalizationManager.h"
#include "support/net/morvik/NetworkManager.h"
#include "ui/TipsManager.h"

using engine::Settings;
using morvik::NetworkManager;

namespace {

void ShowTip(const std::string& text) {
    if (TipsManager* tips = TipsManager::Instance()) tips->ShowTips(text);
}

// The text after the first `count` characters (code points, never a split character).
std::string AfterCharacters(const std::string& text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) i += engine::Utf8SequenceLength(text, i);
    return i >= text.size() ? std::string() : text.substr(i);
}

// Handlers are registered per reply kind; the registry hands each its own record.
template <class Reply>
RedEnvelopeManager::Handler Typed(RedEnvelopeManager* self,
                                  void (RedEnvelopeManager::*fn)(const Reply&)) {
    engine::Ref<RedEnvelopeManager> ref(self);
    return [ref, fn](const GCBase& reply) {
        if (RedEnvelopeManager* m = ref.Get()) (m->*fn)(dynamic_cast<const Reply&>(reply));
    };
}

}  // namespace

// --- life cycle ---

void RedEnvelopeManager::Awake() {
    if (RedEnvelopeManager* earlier = instance_.Get(); earlier && earlier != this)
        world().Destroy(earlier->gameObject());
    instance_ = this;
    isCN = engine::Application::IsChinese(engine::Application::SystemLanguage());
    PrepareViews();
}

void RedEnvelopeManager::OnDestroy() {
    if (instance_.Get() == this) {
        instance_.Reset();
        NetworkManager::gamePackageSource = nullptr;
    }
}

void RedEnvelopeManager::Update() {
    if (isInit) DispatchOneMessage();
}

double RedEnvelopeManager::Now() const {
    return engine::Time::realtimeSinceStartup();
}

double RedEnvelopeManager::Since(double now, const std::optional<double>& then) {
    return then ? now - *then : std::numeric_limits<double>::infinity();
}

// --- start and login ---

void RedEnvelopeManager::Init(const RedPacketConfig& _redPacketConfig,
                              std::shared_ptr<RedPacketListener> listener) {
    redPacketConfig = _redPacketConfig;
    if (!redPacketConfig->isOpenRedEnvelope) return;
    const auto& urls = redPacketConfig->redPacketServerUrl;
    if (urls.empty())
        engine::Log::Error("red envelope: redPacketServerUrl is empty; requests cannot be sent");
    else
        url = urls[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(urls.size())))];
    if (redPacketConfig->isAbroad)
        SetIsBoard();
    else
        openBtnAnimSequence.Play();
    if (isInit) return;
    redPacketListener = std::move(listener);
    engine::Ref<RedEnvelopeManager> self(this);
    NetworkManager::gamePackageSource = [self] {
        RedEnvelopeManager* m = self.Get();
        return m ? m->GetFakerPackName() : engine::Application::Identifier();
    };
    NetworkManager::Init();
    isInit = true;
    if (!errorHandlerAdded) {
        errorHandlerAdded = true;
        NetworkManager::errorHandlerAction.push_back([self] {
            if (RedEnvelopeManager* m = self.Get()) m->OnNetworkError();
        });
    }
    if (ui.getCash) ui.getCash->SetActive(true);
    SendLoginMsg();
    RefreshState();
}

void RedEnvelopeManager::RefreshShowState(bool state) {
    if (ui.RedEnvelope) ui.RedEnvelope->SetActive(state);
}

void RedEnvelopeManager::OnNetworkError() {
    ShowTip(kNetworkFailedTip);
    // Whatever was in flight is over: the form and the open button work again.
    isHaveSub = false;
    isOpenPending = false;
}

void RedEnvelopeManager::SendLoginMsg() {
    CGLogin().SendMessage(kTimeout).AddMessageEvent(Typed(this, &RedEnvelopeManager::LoginHandle));
}

void RedEnvelopeManager::LoginHandle(const GCLogin& gcLogin) {
    playerId = gcLogin.id;
    isLoginSuccess = true;
    isHaveRedCash = gcLogin.hasRedPacket;
    RefreshHaveOpenCashTip();
    SetPlayerMoney(gcLogin.sumCash, false);
    if (gcLogin.cashLimit != 0) SetCashLimit(gcLogin.cashLimit);
    engine::Log::Info("red envelope player id " + std::to_string(playerId));
    Settings::SetString(PlayerIdKey, std::to_string(playerId));
    // With id 0 the server did not log the player in; asking for the record would send
    // another login first, whose reply would ask again, without end.
    if (playerId != 0) RequestCashRecord();
    RefreshState();
    if (redPacketListener) {
        redPacketListener->onInitSuccess();
        redPacketListener->onInitSuccess(gcLogin);
    }
}

// --- messages ---

void RedEnvelopeManager::AddMessageEvent(const std::string& receiveType, Handler callBack) {
    _messagesEventDic[receiveType] = std::move(callBack);
}

void RedEnvelopeManager::DispatchOneMessage() {
    std::optional<morvik::Message> message = NetworkManager::GetBufferedMessage();
    if (!message) return;
    const std::string& kind = message->Type;
    const std::string text(message->Payload.begin(), message->Payload.end());
    DebugLog("收到服务器消息" + kind);
    DebugLog("收到服务器消息" + text);
    if (text.find("TIPS") != std::string::npos) {
        ShowTip(AfterCharacters(text, 5));
        OnTipReply(kind);
        return;
    }
    try {
        redpacket::ReplyFactory make = GetClassByName(kind);
        if (!make) throw std::runtime_error("unknown reply kind");
        std::unique_ptr<GCBase> record = make();
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            throw engine::JsonError(std::string("bad JSON: ") + e.what());
        }
        record->Read(json);
        auto it = _messagesEventDic.find(kind);
        if (it != _messagesEventDic.end() && it->second) it->second(*record);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("捕获到消息错误,类型为:") + kind + " " + e.what());
        // A damaged answer still ends its request: the form and the open button must
        // not wait for a reply that already came.
        OnTipReply(kind);
    }
}

void RedEnvelopeManager::OnTipReply(const std::string& kind) {
    if (kind == "GCCash") isOpenPending = false;
    if (kind == "GCCashTrigger") isHaveSub = false;
}

// --- offer cycle ---

void RedEnvelopeManager::CheckRedPacket(Action _openAction, Action _closeAction) {
    if (!isInit) return;
    DebugLog("CheckRedEnvelope");
    checkRedPacketOpenAction = std::move(_openAction);
    checkRedPacketCloseAction = std::move(_closeAction);
    const double now = Now();
    if (isHaveRedCash) {
        if (Since(now, currRedTriggerTimer) > redPacketConfig->getRedPacketWaitInterval) {
            ShowHaveOneAnim();
            currRedTriggerTimer = now;
        }
        return;
    }
    if (Since(now, LastCashADTime) < currRedPacketInterval) return;
    if (!redPacketConfig->isADSuccessCountTime) LastCashADTime = now;
    currRedTriggerTimer = now;
    engine::Ref<RedEnvelopeManager> self(this);
    CGLookAd(-1).SendMessage(kTimeout).AddMessageEvent([self](const GCBase& base) {
        RedEnvelopeManager* m = self.Get();
        if (!m) return;
        const auto& reply = dynamic_cast<const GCLookAd&>(base);
        const RedPacketConfig& c = *m->redPacketConfig;
        m->isHaveRedCash = reply.hasRedPacket;
        if (reply.hasRedPacket) {
            if (!c.isADSuccessCountTime) m->currRedPacketInterval = c.getRedPacketSuccessInterval;
            m->ShowHaveOneAnim();
        } else {
            m->currRedPacketInterval = c.getRedPacketFailInterval;
        }
        if (ToCents(m->playerMoney) < 50) m->currRedPacketInterval = c.firstRedPacketInterval;
    });
}

bool RedEnvelopeManager::CheckRedPacketNew(Action _action) {
    if (!isInit) return false;
    DebugLog("CheckRedEnvelope");
    if (!isHaveRedCash) return false;
    CheckRedPacketNewClose = std::move(_action);
    ShowWaitOpen();
    return true;
}

// --- opening ---

void RedEnvelopeManager::OnOpenButton() {
    if (isOpenPending) {
        DebugLog("open request still pending");
        return;
    }
    const bool lastWentUnanswered =
        lastRequestRedTime && Since(*lastRequestRedTime, lastReceiveRedTime) > kResendAfter;
    if (lastWentUnanswered) {
        OpenRedPacket();  // the video was watched for the request that got no answer
    } else if (redPacketListener) {
        redPacketListener->onOpen();
    }
}

void RedEnvelopeManager::OpenRedPacket() {
    if (isOpenPending) return;
    Settings::SetInt(CloseCountKey, 0);
    isOpenPending = true;
    CGCash().SendMessage(kTimeout).AddMessageEvent(Typed(this, &RedEnvelopeManager::CashHandle));
    lastRequestRedTime = Now();
}

void RedEnvelopeManager::CashHandle(const GCCash& reply) {
    // One result per request: a reply nobody is waiting for is not counted or shown.
    if (!isOpenPending) {
        engine::Log::Warning("red envelope: open reply without a pending request dropped");
        return;
    }
    isOpenPending = false;
    const RedPacketConfig& c = *redPacketConfig;
    Settings::SetInt(OpenAllCountKey, Settings::GetInt(OpenAllCountKey, 0) + 1);
    int openCount = Settings::GetInt(OpenCountKey, 0);
    if (openCount != -1) {
        ++openCount;
        if (openCount == c.redPacketOpenEventNum) {
            DebugLog("红包领取累计达" + std::to_string(openCount) + "次 触发事件");
            openCount = -1;
            Settings::SetInt(OpenCountKey, openCount);
            if (redPacketListener) redPacketListener->onRedPacketOpenCount();
        } else {
            Settings::SetInt(OpenCountKey, openCount);
        }
    }
    lastReceiveRedTime = Now();
    isHaveGetRedPacket = true;
    gcCash = reply;
    if (c.isADSuccessCountTime) {
        LastCashADTime = Now();
        currRedPacketInterval =
            ToCents(playerMoney) < 50 ? c.firstRedPacketInterval : c.getRedPacketSuccessInterval;
    }
    isHaveRedCash = reply.hasRedPacket;
    if (!c.showGetEffect) SetPlayerMoney(reply.sumCash, false);
    ShowHaveOpen(reply.redMoney);
}

void RedEnvelopeManager::CountClose() {
    const int count = Settings::GetInt(CloseCountKey, 0) + 1;
    Settings::SetInt(CloseCountKey, count);
    if (redPacketListener) redPacketListener->onCloseWaitOpen();
    if (redPacketConfig && count >= redPacketConfig->redPacketCloseEventNum) {
        Settings::SetInt(CloseCountKey, 0);
        DebugLog("触发红包连续关闭事件" + std::to_string(count));
        if (redPacketListener) redPacketListener->onRedPacketCloseCount();
    }
}

// --- balance ---

std::string RedEnvelopeManager::MoneyKey() const {
    const std::string id =
        Settings::HasKey(PlayerIdKey) ? Settings::GetString(PlayerIdKey) : std::to_string(playerId);
    return id + MoneyKeySuffix;
}

float RedEnvelopeManager::GetPlayerMoney() const {
    return Settings::GetFloat(MoneyKey(), 0);
}

void RedEnvelopeManager::SetPlayerMoney(float _num, bool isNeedPlayAnim) {
    if (_num > 0)
        StoreBalance(_num, isNeedPlayAnim, TwoDecimals(_num));
    else
        StoreBalance(GetPlayerMoney(), isNeedPlayAnim, PlainDecimal(GetPlayerMoney()));
}

void RedEnvelopeManager::StoreBalance(float value, bool isNeedPlayAnim, const std::string& shown) {
    if (isNeedPlayAnim && ui.cashNum)
        StartRoutine(doTextAnim(ui.cashNum, value, 0.5f));
    else
        SetBalanceText(morvik::LanguageLocalizationManager::Instance().Format("多少钱", shown));
    Settings::SetFloat(MoneyKey(), value);
    playerMoney = value;
    RefreshHaveOpenCashTip();
}

std::string RedEnvelopeManager::GetFakerPackName() const {
    if (redPacketConfig && !redPacketConfig->fakerPacketName.empty())
        return redPacketConfig->fakerPacketName;
    return fakerPackName.empty() ? engine::Application::Identifier() : fakerPackName;
}

void RedEnvelopeManager::SetIsBoard() {
    isAbroad = true;
    RefreshWaitOpenDesc();
    SetCashLimit(cashLimit);
}

void RedEnvelopeManager::DebugLog(const std::string& s) const {
    if (redPacketConfig && redPacketConfig->debugOn) engine::Log::Info(s);
}

std::int64_t RedEnvelopeManager::ToCents(double yuan) {
    // A float balance reaches 3.4e38 yuan, far past what cents in 64 bits hold; such
    // amounts count as the bound, so comparisons with the limit stay in range.
    constexpr double kBound = 1e18;
    const double cents = std::round(yuan * 100);
    if (std::isnan(cents)) return 0;
    return static_cast<std::int64_t>(std::clamp(cents, -kBound, kBound));
}

std::string RedEnvelopeManager::TwoDecimals(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(ToCents(value)) / 100);
    return buf;
}

std::string RedEnvelopeManager::PlainDecimal(float value) {
    // Shortest text that reads back as the same float: 12.5, not 12.500000; never in
    // exponent form (3e-08), which no player reads as an amount. The largest float has
    // 39 digits.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
