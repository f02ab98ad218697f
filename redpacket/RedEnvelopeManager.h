#pragma once
// The red-envelope controller: asks the server now and then during play whether an
// envelope is granted, lets the player open it (the first one free, later ones after a
// rewarded video), keeps the balance the server reports for display and withdrawal,
// and runs the overlay's panels. The server decides every amount; the client only
// shows them.
//
// One scene component; the newest one created wins (the earlier one's object goes).
// Instance() never creates one. Main thread only. Replies are taken one per frame.
//
// Clocks: offer waits, reminders and the open-resend test are measured on the
// monotonic real-time clock (engine::Time::realtimeSinceStartup), so setting the wall
// clock back or forth changes nothing; the wall clock is used for display only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "config/RedPacketConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "redpacket/CashRecord.h"
#include "redpacket/GCBase.h"
#include "redpacket/RedEnvelopeViews.h"
#include "redpacket/RedPacketListener.h"

class RedEnvelopeManager : public engine::Component {
public:
    using Action = std::function<void()>;
    using Handler = std::function<void(const GCBase&)>;
    using RedPacketConfig = MorvikGames::Config::RedPacketConfig;

    static constexpr const char* VERSION = "2.0.0";
    static constexpr int kTimeout = 5000;      // ms, every request
    static constexpr double kResendAfter = 5;  // s between an open request and the last reply
    static constexpr const char* kNetworkFailedTip = "网络连接失败!";
    // Settings keys.
    static constexpr const char* PlayerIdKey = "PlayerId";
    static constexpr const char* MoneyKeySuffix = "PlayerMoney";
    static constexpr const char* OpenAllCountKey = "RedPacketOpenAllCount";
    static constexpr const char* OpenCountKey = "RedPacketOpenCount";
    static constexpr const char* CloseCountKey = "RedPacketCloseCount";
    static constexpr const char* FirstOpenKey = "First_Red_Open";
    // Input limits of the withdrawal form (characters).
    static constexpr int kNameLimit = 20;
    static constexpr int kAccountLimit = 50;
    static constexpr int kPhoneLimit = 11;
    static constexpr const char* kOverseasPhone = "12345678910";
    // Panel animations.
    static constexpr float showAnimDuration = 0.5f;
    static constexpr float hideAnimDuration = 0.2f;
    static constexpr float closeBtnShowDelay = 2;  // s, real time
    static constexpr int textAnimSpeed = 1;        // fixed steps per update of the counting text
    static constexpr float getPacketEffectImgBgRotateSpeed = 60;  // degrees per second

    static RedEnvelopeManager* Instance() { return instance_.Get(); }

    // Scene references; set before the object becomes active (Awake prepares them).
    RedEnvelopeViews ui;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- start and login ---
    void Init(const RedPacketConfig& _redPacketConfig, std::shared_ptr<RedPacketListener> listener);
    void Show() { RefreshShowState(true); }
    void Hide() { RefreshShowState(false); }
    void RefreshShowState(bool state);
    void SendLoginMsg();
    void LoginHandle(const GCLogin& gcLogin);

    // --- messages ---
    void AddMessageEvent(const std::string& receiveType, Handler callBack);
    // One queued reply, if any (run once per frame by Update).
    void DispatchOneMessage();

    // --- offer cycle and opening ---
    void CheckRedPacket(Action _openAction = {}, Action _closeAction = {});
    bool CheckRedPacketNew(Action _action);
    // The wait-open panel's open button.
    void OnOpenButton();
    void OpenRedPacket();
    void AddRedPacketOpenAction(Action _openAction) { openAction = std::move(_openAction); }
    void AddRedPacketCloseAction(Action _closeAction) { closeAction = std::move(_closeAction); }

    // --- balance ---
    // `_num` <= 0 keeps the stored balance (see also the accepted withdrawal below).
    void SetPlayerMoney(float _num, bool isNeedPlayAnim);
    float GetPlayerMoney() const;
    std::string GetFakerPackName() const;
    void SetIsBoard();
    void DebugLog(const std::string& s) const;

    // --- panels ---
    void GetADHandler() { ShowWaitOpen(); }
    void GetCashHandler();
    void CloseRedEnvelope();
    void ShowWaitOpen();
    void ShowHaveOpen(float moneyNum);
    void ShowHaveOneAnim();
    void ShowGetPacketEffect();
    void RefreshState();
    void RefreshWaitOpenDesc();
    void ChangeMaskState(bool state);
    engine::TweenHandle ObjShowAnim(engine::GameObject* obj, bool state);

    // --- withdrawal and records ---
    void SetCashLimit(int _cashLimit);
    void RefreshHaveOpenCashTip();
    void OpenCashTips();
    void CloseCashTips();
    void OnSubInfoHandle();
    void CloseInfo();
    void RequestCashRecord();
    void OpenCashRecord();
    void CloseCashRecord();

    // State (read by the game, the tests and the keyboard driver).
    std::optional<RedPacketConfig> redPacketConfig;
    std::shared_ptr<RedPacketListener> redPacketListener;
    bool isInit = false;
    std::string url;
    int playerId = 0;
    bool isLoginSuccess = false;
    bool isHaveRedCash = false;
    float playerMoney = 0;
    int cashLimit = 100;
    float currRedPacketInterval = 0;
    bool isHaveGetRedPacket = false;
    std::optional<GCCash> gcCash;
    bool isAbroad = false;
    bool isCN = false;
    bool isHaveSub = false;  // a withdrawal request is in flight
    // An open request is in flight: presses wait for its reply, tip reply or failure.
    bool isOpenPending = false;
    std::optional<CashRecord> lastCashRecord;
    std::string fakerPackName;

    // The balance's settings key: stored "PlayerId" (or the current id) + "PlayerMoney".
    std::string MoneyKey() const;
    // Whole cents of an amount (at most 10^18 either way); what every comparison with
    // the limit uses.
    static std::int64_t ToCents(double yuan);
    // A balance written as a plain decimal (12.5, 3, 0.01, 0.00000003).
    static std::string PlainDecimal(float value);
    static std::string TwoDecimals(double value);
    // A record's time (ms since 1970 UTC) as text in UTC+8: "1970-01-01 08:00:00".
    static std::string RecordDate(std::int64_t millis);

private:
    static inline engine::Ref<RedEnvelopeManager> instance_;

    double Now() const;
    static double Since(double now, const std::optional<double>& then);
    void OnNetworkError();
    void OnTipReply(const std::string& kind);
    void CashHandle(const GCCash& reply);
    void CashTriggerHandle(const GCCashTrigger& reply);
    void CashRecordHandle(const GCCashRecord& reply);
    void CountClose();
    // Stores `value` and shows `shown` in the localized balance format (or counts up).
    void StoreBalance(float value, bool isNeedPlayAnim, const std::string& shown);
    void PrepareViews();
    void SetBalanceText(const std::string& text);
    std::string BalanceText(float value) const;
    std::string OpenResultBalance() const;
    void HideThenDeactivate(engine::GameObject* obj, Action after = {});
    engine::Routine ShowCloseButtonLater();
    engine::Routine doTextAnim(engine::Ref<engine::Text> text, float floatNum, float duration);

    std::unordered_map<std::string, Handler> _messagesEventDic;
    // Monotonic times (seconds); empty = never.
    std::optional<double> LastCashADTime;
    std::optional<double> currRedTriggerTimer;
    std::optional<double> lastRequestRedTime;
    std::optional<double> lastReceiveRedTime;
    Action checkRedPacketOpenAction, checkRedPacketCloseAction;
    Action openAction, closeAction;
    Action CheckRedPacketNewClose;
    engine::SequenceHandle openBtnAnimSequence;
    engine::SequenceHandle getADAnim;
    engine::SequenceHandle haveOneAnim;
    engine::TweenHandle getPacketEffectObjTweener;
    engine::TweenHandle getPacketEffectTextTweener;
    engine::Vector3 textEffectStartPos{};
    float getPacketEffectImgBgRotate = 0;
    bool errorHandlerAdded = false;
};
