#pragma once
// The scene objects of the red-envelope overlay the controller shows, fills and
// animates. Every reference may be empty; steps on an absent one are skipped.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

struct RedEnvelopeViews {
    template <class T>
    using Ref = engine::Ref<T>;
    using Object = engine::Ref<engine::GameObject>;

    Object RedEnvelope;  // root of the overlay
    Object mask;         // dark mask behind the panels
    Object getAD;        // floating envelope icon while one waits
    Object getADIcon;    // its wiggling child "Icon"
    Object getCash;      // balance button while none waits
    Ref<engine::Text> cashNum;
    Object haveOne;  // the envelope that flies into the icon
    // Wait-open panel.
    Object waitOpen;
    Ref<engine::Button> waitOpenClickButton;
    Ref<engine::Text> waitOpenDesc;
    Object waitOpenClose;
    // Open-result panel.
    Object haveOpen;
    Ref<engine::Text> currRedNum;
    Ref<engine::Text> allRedNum;
    Ref<engine::Text> haveOpenCashTips;
    Ref<engine::Text> haveOpenTitle;
    Object haveOpenGetCashTitle;
    Ref<engine::Image> haveOpenGetCashImg;
    Object cashRecordBtn;
    // Flying-amount effect.
    Object getPacketEffectObj;
    Ref<engine::Text> getPacketEffectText;
    Ref<engine::Image> getPacketEffectImgBg;
    // Withdrawal: too-low panel, form, confirmation, last record.
    Object cashTips;
    Ref<engine::Text> cashNoEnoughTips;
    Object fillInfo;
    Ref<engine::Text> fillInfoCashTips;
    Ref<engine::InputField> nameInput;
    Ref<engine::InputField> acountInput;  // the payment account
    Ref<engine::InputField> phoneInput;
    Object SubInfo;
    Ref<engine::Text> acountText;
    Ref<engine::Text> idText;
    Object cashRecord;
    Ref<engine::Text> recordID;
    Ref<engine::Text> recordDate;
    Ref<engine::Text> recordCashNum;
    Ref<engine::Text> recordInfoCashLimitTips;
};
