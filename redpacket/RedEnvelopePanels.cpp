// The red-envelope overlay: panels, mask and animations of RedEnvelopeManager.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "redpacket/RedEnvelopeManager.h"
#include "redpacket/ViewRefs.h"
#include "support/i18n/LanguageLocalizationManager.h"

using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::Vector3;

namespace {

using redpacket_views::IsActive;
using redpacket_views::SetActive;
using redpacket_views::SetText;
morvik::LanguageLocalizationManager& Lang() {
    return morvik::LanguageLocalizationManager::Instance();
}

}  // namespace

// Grows `obj` from half size to full, or shrinks it from full size to a tenth. Tweens still on the
// transform are killed first, so a show and a hide never drive the scale together, and the fixed
// starting scale makes the result independent of where the earlier one stopped. After a hide the
// object is still active: HideThenDeactivate does the switching off. A null `obj` gives an empty
// handle.
engine::TweenHandle RedEnvelopeManager::ObjShowAnim(GameObject* obj, bool state) {
    if (!obj) return {};
    auto& t = obj->transform();
    Tweens::DOKill(t);
    if (state) {
        obj->SetActive(true);
        t.localScale = {0.5f, 0.5f, 0.5f};
        return Tweens::DOScale(t, 1, showAnimDuration).SetEase(Ease::OutBack);
    }
    t.localScale = {1, 1, 1};
    return Tweens::DOScale(t, 0.1f, hideAnimDuration).SetEase(Ease::InBack);
}

// Runs the hide animation, then deactivates `obj`, then calls `after`, which therefore sees the
// panel already off. If no tween is running, both happen before this returns. With a null `obj`
// nothing happens and `after` is not called.
void RedEnvelopeManager::HideThenDeactivate(GameObject* obj, Action after) {
    if (!obj) return;
    engine::Ref<GameObject> ref(obj);
    auto done = [ref, after = std::move(after)] {
        if (GameObject* o = ref.Get()) o->SetActive(false);
        if (after) after();
    };
    auto tween = ObjShowAnim(obj, false);
    if (tween.IsActive())
        tween.OnComplete(done);
    else
        done();
}

// Shows or hides the mask and reports the change to the game. Callbacks run only on a real change,
// so repeated calls with the same state are silent while a mask exists. They run before the mask
// is switched and still see its old state.
void RedEnvelopeManager::ChangeMaskState(bool state) {
    GameObject* mask = ui.mask.Get();
    const bool active = mask && mask->activeSelf();
    auto run = [](Action& oneShot, const Action& standing) {
        // A one-shot callback takes the place of the standing one for this change. It is moved out
        // and cleared before the call, so it can register a successor without having it wiped
        // afterwards.
        if (oneShot) {
            Action fn = std::move(oneShot);
            oneShot = nullptr;
            fn();
        } else if (standing) {
            standing();
        }
    };
    if (active && !state) run(checkRedPacketCloseAction, closeAction);
    if (!active && state) run(checkRedPacketOpenAction, openAction);
    if (mask) mask->SetActive(state);
}

void RedEnvelopeManager::PrepareViews() {
    SetActive(ui.fillInfo, false);
    SetActive(ui.SubInfo, false);
    SetActive(ui.cashTips, false);
    SetActive(ui.haveOne, false);
    // The overlay is built with the mask on, so this counts as a close; BuildRedEnvelopeOverlay
    // registers no callback before activation that it could set off.
    ChangeMaskState(false);
    for (auto* obj : {&ui.waitOpen, &ui.haveOpen, &ui.getAD, &ui.getCash, &ui.cashRecord})
        SetActive(*obj, false);
    if (engine::Text* tips = ui.haveOpenCashTips.Get()) tips->gameObject()->SetActive(false);

    if (engine::Button* open = ui.waitOpenClickButton.Get()) {
        auto& t = open->transform();
        // One squash-and-stretch round takes 0.4 + 0.4 + 0.3 + 0.3 + 0.2 = 1.6 s and ends at
        // normal scale, so the endless loop does not jump. It is created paused.
        openBtnAnimSequence = Tweens::NewSequence();
        openBtnAnimSequence
            .Append(Tweens::DOScale(t, Vector3{1.2f, 0.8f, 1}, 0.4f).SetEase(Ease::InBack))
            .Append(Tweens::DOScale(t, Vector3{0.8f, 1.2f, 1}, 0.4f).SetEase(Ease::InBack))
            .Append(Tweens::DOScale(t, Vector3{1.15f, 0.85f, 1}, 0.3f).SetEase(Ease::InBack))
            .Append(Tweens::DOScale(t, Vector3{0.85f, 1.15f, 1}, 0.3f).SetEase(Ease::InBack))
            .Append(Tweens::DOScale(t, Vector3{1, 1, 1}, 0.2f).SetEase(Ease::OutBack))
            .SetLoops(-1)
            .SetTarget(open->gameObject())
            .Pause();
        engine::Ref<RedEnvelopeManager> self(this);
        // Each run of PrepareViews adds a listener, so it must run once per button.
        open->onClick.AddListener([self] {
            if (RedEnvelopeManager* m = self.Get()) m->OnOpenButton();
        });
    }
    if (engine::Text* effect = ui.getPacketEffectText.Get()) {
        // The amount flies away from here, so its place is remembered for ShowGetPacketEffect to
        // restore.
        textEffectStartPos = effect->transform().localPosition;
        effect->gameObject()->SetActive(false);
        SetActive(ui.getPacketEffectObj, false);
    }
    if (GameObject* icon = ui.getADIcon.Get()) {
        auto& t = icon->transform();
        getADAnim = Tweens::NewSequence();
        // Seven turns of 0.05 s make a 0.35 s shake that ends tilted at -11 degrees, followed by a
        // 1 s rest. Yoyo plays every second round backwards, so two rests meet (2 s still) and
        // then two shakes (0.7 s).
        for (float angle : {-30.f, 15.f, -30.f, 15.f, -30.f, 15.f, -11.f})
            getADAnim.Append(Tweens::DOLocalRotate(t, angle, 0.05f));
        getADAnim.AppendInterval(1).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(icon).Pause();
    }
}

// Brings the icon, balance text and record button in line with the current state; does nothing
// before Init has set isInit. Either the envelope or the balance button is shown, depending on
// isHaveRedCash.
void RedEnvelopeManager::RefreshState() {
    if (!isInit) return;
    SetActive(ui.getAD, false);
    SetActive(ui.getCash, false);
    if (isHaveRedCash) {
        SetActive(ui.getAD, true);
        getADAnim.Play();
    } else {
        SetActive(ui.getCash, true);
    }
    SetBalanceText(BalanceText(GetPlayerMoney()));
    SetActive(ui.cashRecordBtn, lastCashRecord.has_value());
}

// 12.5 becomes "$12.5" with isAbroad and "12.5元" without.
std::string RedEnvelopeManager::BalanceText(float value) const {
    return isAbroad ? "$" + PlainDecimal(value) : PlainDecimal(value) + "元";
}

void RedEnvelopeManager::SetBalanceText(const std::string& text) {
    SetText(ui.cashNum, text);
}

void RedEnvelopeManager::RefreshWaitOpenDesc() {
    std::string text;
    if (!isAbroad) {
        // The newcomer's text appears while the stored count of opened envelopes is still 0.
        if (engine::Settings::GetInt(OpenAllCountKey, 0) == 0)
            text =
                "<size=84><color=#F7E5CF>恭喜!\n\n</color></size><size=50><color=#F7E5CF>你获得"
                "<size=58><color=#FFF000><b>新手专属红包!</b></color></size>\n点击立即领取</"
                "color></size>";
        else
            text = "恭喜发财,大吉大利";
    } else {
        text =
            "<size=70><color=#F2740E><b>Congratulations!</b></color></size>\n\n<size=40>You've "
            "received a cash reward!\nWatch the video to claim it</size>";
    }
    SetText(ui.waitOpenDesc, text);
}

void RedEnvelopeManager::ShowWaitOpen() {
    ChangeMaskState(true);
    RefreshWaitOpenDesc();
    ObjShowAnim(ui.waitOpen.Get(), true);
    if (ui.waitOpenClose) {
        SetActive(ui.waitOpenClose, false);
        StartRoutine(ShowCloseButtonLater());
    }
    SetActive(ui.haveOpen, false);
    getADAnim.Play();
    RefreshState();
    if (redPacketListener) redPacketListener->onShowWaitOpen();
}

engine::Routine RedEnvelopeManager::ShowCloseButtonLater() {
    // Real time, so the close button still appears when game time is stopped.
    co_await engine::WaitForSecondsRealtime{closeBtnShowDelay};
    SetActive(ui.waitOpenClose, true);
}

// The envelope drops from y 452 to 252 in 0.5 s, hangs for 0.5 s, then shrinks and flies to the
// icon together in another 0.5 s: 1.5 s in all. Only then does the mask go, which may run a close
// callback. Without the view just the icon's shake is started.
void RedEnvelopeManager::ShowHaveOneAnim() {
    GameObject* one = ui.haveOne.Get();
    if (!one) {
        getADAnim.Play();
        return;
    }
    haveOneAnim.Kill();
    auto& t = one->transform();
    // The previous flight left the envelope small and at the icon, so both values are reset.
    t.localPosition = {0, 452, 0};
    t.localScale = {1, 1, 1};
    // Without an icon the target is the envelope's own place, and it shrinks on its way back
    // there.
    const Vector3 target = ui.getAD ? ui.getAD->transform().position() : t.position();
    one->SetActive(true);
    engine::Ref<RedEnvelopeManager> self(this);
    haveOneAnim = Tweens::NewSequence();
    haveOneAnim.Append(Tweens::DOLocalMoveY(t, 252, 0.5f))
        .AppendInterval(0.5f)
        .Append(Tweens::DOScale(t, 0.3f, 0.5f))
        .Join(Tweens::DOMove(t, target, 0.5f))
        .SetTarget(one)
        .OnComplete([self] {
            RedEnvelopeManager* m = self.Get();
            if (!m) return;
            SetActive(m->ui.haveOne, false);
            m->ChangeMaskState(false);
            m->getADAnim.Play();
        });
    RefreshState();
}

std::string RedEnvelopeManager::OpenResultBalance() const {
    const std::string balance = PlainDecimal(GetPlayerMoney());
    if (isAbroad) return "<color=#F2740E>" + Lang().Format("yue", balance) + "</color>";
    return "<color=#FDD7AE><size=80>" + balance + "</size></color>";
}

void RedEnvelopeManager::ShowHaveOpen(float moneyNum) {
    // RefreshState at the end starts the shake again if isHaveRedCash is still set, so the pause
    // lasts only when that flag was cleared before the call.
    getADAnim.Pause();
    ChangeMaskState(true);
    // The wait-open panel stays active for the 0.2 s of its hide while the result already grows;
    // CloseRedEnvelope allows for both being active.
    HideThenDeactivate(ui.waitOpen.Get());
    ObjShowAnim(ui.haveOpen.Get(), true);
    SetText(ui.currRedNum,
            isAbroad ? "+$" + PlainDecimal(moneyNum) : PlainDecimal(moneyNum) + "元");
    SetText(ui.allRedNum, OpenResultBalance());
    if (engine::Text* all = ui.allRedNum.Get())
        all->transform().localPosition = isAbroad ? Vector3{0, 312, 0} : Vector3{0, 14, 0};
    // GetCashHandler uses the same panel as a balance view and hides this amount, so it has to be
    // switched on again here.
    if (engine::Text* curr = ui.currRedNum.Get()) curr->gameObject()->SetActive(true);
    RefreshState();
}

void RedEnvelopeManager::GetCashHandler() {
    ChangeMaskState(true);
    ObjShowAnim(ui.haveOpen.Get(), true);
    if (engine::Text* curr = ui.currRedNum.Get()) curr->gameObject()->SetActive(false);
    if (isAbroad) {
        SetText(ui.allRedNum, OpenResultBalance());
    } else {
        SetText(ui.haveOpenTitle, "红包余额");
        SetActive(ui.haveOpenGetCashTitle, false);
        SetText(ui.allRedNum,
                "<color=#A05614><size=120>" + PlainDecimal(GetPlayerMoney()) + "</size></color>");
    }
    if (engine::Text* all = ui.allRedNum.Get())
        all->transform().localPosition = isAbroad ? Vector3{0, 96, 0} : Vector3{0, 303, 0};
    RefreshHaveOpenCashTip();
}

void RedEnvelopeManager::CloseRedEnvelope() {
    if (CheckRedPacketNewClose) {
        // Moved out and cleared before the call, so it runs once and may set a new callback
        // itself.
        Action next = std::move(CheckRedPacketNewClose);
        CheckRedPacketNewClose = nullptr;
        next();
    }
    // Read before any hiding starts: when no tween runs, HideThenDeactivate switches the panel off
    // at once, and a later test would take this for a close without opening.
    const bool resultOpen = IsActive(ui.haveOpen);
    if (resultOpen) {
        engine::Ref<RedEnvelopeManager> self(this);
        HideThenDeactivate(ui.haveOpen.Get(), [self] {
            RedEnvelopeManager* m = self.Get();
            if (!m) return;
            m->ChangeMaskState(false);
            // The effect plays only for a packet just received. The flag is cleared below, so
            // closing the balance view later does not replay it.
            if (m->isHaveGetRedPacket && m->redPacketConfig && m->redPacketConfig->showGetEffect) {
                m->DebugLog("显示红包领取特效");
                m->ShowGetPacketEffect();
            }
            m->isHaveGetRedPacket = false;
        });
    }
    // With the result on show the wait-open panel is only on its way out: the envelope
    // was opened, so this is no closing without opening.
    if (IsActive(ui.waitOpen) && !resultOpen) {
        engine::Ref<RedEnvelopeManager> self(this);
        HideThenDeactivate(ui.waitOpen.Get(), [self] {
            if (RedEnvelopeManager* m = self.Get()) m->ChangeMaskState(false);
        });
        CountClose();
    }
    RefreshState();
}

// The burst grows for 0.5 s and holds for 0.5 s, spinning throughout; then it is hidden and the
// amount flies to the balance for 0.8 s. The new balance is set on landing, after about 1.8 s, or
// at once if a view is missing.
void RedEnvelopeManager::ShowGetPacketEffect() {
    // Copied now and carried through the callbacks, so a reply arriving during the effect does not
    // change the sum it ends on.
    const float sumCash = gcCash ? gcCash->sumCash : 0;
    GameObject* effect = ui.getPacketEffectObj.Get();
    engine::Text* text = ui.getPacketEffectText.Get();
    if (!effect || !text) {
        SetPlayerMoney(sumCash, false);
        return;
    }
    getPacketEffectObjTweener.Complete(true);
    getPacketEffectTextTweener.Complete(true);
    effect->SetActive(true);
    text->gameObject()->SetActive(true);
    text->transform().localPosition = textEffectStartPos;
    text->SetText(TwoDecimals(gcCash ? gcCash->redMoney : 0));
    effect->transform().localScale = {0.5f, 0.5f, 0.5f};
    engine::Ref<RedEnvelopeManager> self(this);
    auto spin = [self] {
        RedEnvelopeManager* m = self.Get();
        if (!m) return;
        if (engine::Image* bg = m->ui.getPacketEffectImgBg.Get())
            bg->transform().localRotation = m->getPacketEffectImgBgRotate;
        // At 60 frames a second this is one degree per frame. The angle is kept between runs, so
        // the burst resumes where it stopped.
        m->getPacketEffectImgBgRotate -=
            getPacketEffectImgBgRotateSpeed * engine::Time::deltaTime();
    };
    getPacketEffectObjTweener =
        Tweens::DOScale(effect->transform(), 1, 0.5f)
            .OnUpdate(spin)
            .OnComplete([self, spin, sumCash] {
                RedEnvelopeManager* m = self.Get();
                if (!m) return;
                // A tween used as a timer: its value is ignored, and its setter keeps the burst
                // turning for the 0.5 s hold.
                auto wait = Tweens::ToFloat([] { return 0.f; }, [spin](float) { spin(); }, 1, 0.5f);
                m->getPacketEffectObjTweener = wait;
                wait.OnComplete([self, sumCash] {
                    RedEnvelopeManager* m2 = self.Get();
                    if (!m2) return;
                    SetActive(m2->ui.getPacketEffectObj, false);
                    engine::Text* t = m2->ui.getPacketEffectText.Get();
                    engine::Text* target = m2->ui.cashNum.Get();
                    if (!t) return;
                    const Vector3 to =
                        target ? target->transform().position() : t->transform().position();
                    m2->getPacketEffectTextTweener =
                        Tweens::DOMove(t->transform(), to, 0.8f).OnComplete([self, sumCash] {
                            RedEnvelopeManager* m3 = self.Get();
                            if (!m3) return;
                            if (engine::Text* tt = m3->ui.getPacketEffectText.Get())
                                tt->gameObject()->SetActive(false);
                            m3->SetPlayerMoney(sumCash, true);
                        });
                });
            });
}

// Counts a label from the stored balance up or down to `floatNum`. The balance is read when the
// routine starts, so that value sets the first number shown. `duration` is a divisor and must be
// above zero.
engine::Routine RedEnvelopeManager::doTextAnim(engine::Ref<engine::Text> text, float floatNum,
                                               float duration) {
    const float start = GetPlayerMoney();
    // Change per second in whole cents: from 1 to 2.5 in 0.5 s gives 3.00, or 0.06 for a fixed
    // step of 0.02 s.
    const float step = static_cast<float>(ToCents((floatNum - start) / duration)) / 100;
    const std::string prefix = isCN ? "¥" : "$";
    engine::Log::Info(PlainDecimal(start) + "|" + PlainDecimal(floatNum) + "|" +
                      PlainDecimal(step));
    float elapsed = 0;
    float value = start;
    while (elapsed < duration) {
        // The label may be destroyed between steps, so it is looked up again on each pass.
        if (engine::Text* t = text.Get()) t->SetText(prefix + TwoDecimals(value));
        for (int i = 0; i < textAnimSpeed; ++i) co_await engine::FixedUpdate{};
        const float dt = engine::Time::fixedDeltaTime() * textAnimSpeed;
        elapsed += dt;
        value += step * dt;
    }
    // Rounding of the step can leave the count slightly off, so the exact target is written last,
    // as "¥2.5" and not "¥2.50".
    if (engine::Text* t = text.Get()) t->SetText(prefix + PlainDecimal(floatNum));
}
