/*
 * Runs a turn of the wheel as a chain: a press shows the video, the watched video sends the
 * request, the reply picks the slice and starts the spin, and Update turns the wheel until EndSpin
 * and GetReward finish it. requestsInFlight covers the wait for the reply and isStart covers the
 * spin; between them they keep turns from overlapping. Slice numbers index rotateEulers, the table
 * in OnInit and the switch in GetReward, so these must stay in the same order.
 */
#include "gamenet/WheelWindow.h"

#include <algorithm>
#include <cmath>

#include "ad/PuzzleADManager.h"
#include "config/GameplayConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/CoinsSystem.h"
#include "game/Main.h"
#include "gamenet/GCHandler.h"
#include "gamenet/GameNetWorkManager.h"
#include "gamenet/PlayerMoney.h"
#include "gamenet/WheelData.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/windows/BuyBoosterButton.h"
#include "ui/windows/Widgets.h"

namespace {

using Kind = GameNet::GCData_Turntable_Trigger_v2;

void Tip(const std::string& text) {
    if (TipsManager* tips = TipsManager::Instance()) tips->ShowTips(text);
}

std::string Yuan(const char* amount) {
    return std::string(amount) + "元";
}

// Layout on the 1080 x 1920 canvas (panel-centred).
struct Layout {
    static constexpr engine::Vector2 Panel{980, 1480};
    static constexpr engine::Vector2 ClosePos{420, 660};
    static constexpr float WheelY = 60;
    static constexpr float WheelSize = 820;
    static constexpr float IconRadius = 215;  // slice picture centre from the wheel centre
    static constexpr engine::Vector2 IconSize{110, 110};
    static constexpr engine::Vector2 DescPos{0, 100};  // above the picture, towards the rim
    static constexpr engine::Vector2 DescSize{220, 64};
    static constexpr float DescFont = 44;
    // Ten units inside the wheel's top edge: 60 + 820 / 2 - 10 = 460.
    static constexpr engine::Vector2 PointerPos{0, WheelY + WheelSize / 2 - 10};
    static constexpr engine::Vector2 PointerSize{110, 146};
    static constexpr engine::Vector2 HubSize{230, 230};
    static constexpr engine::Vector2 CountPos{0, -450};
    static constexpr engine::Vector2 NotePos{0, -540};
};

}  // namespace

void WheelWindow::OnInit() {
    engine::Ref<WheelWindow> self(this);
    GameNet::GCHandler::AddHandler(Kind::kKind, [self](const GameNet::GCData& data) {
        if (WheelWindow* w = self.Get()) w->StartWheel(dynamic_cast<const Kind&>(data));
    });
    // A failed request must give its slot back, or the spin button would ignore presses from then
    // on.
    unansweredListener_ =
        GameNet::GameNetWorkManager::unanswered.AddListener([self](const std::string& kind) {
            WheelWindow* w = self.Get();
            if (w && kind == Kind::kKind && w->requestsInFlight > 0) --w->requestsInFlight;
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (WheelWindow* w = self.Get()) w->OnClose();
        });
    if (turnBtn)
        turnBtn->onClick.AddListener([self] {
            if (WheelWindow* w = self.Get()) w->OnTurnWheelHandle();
        });

    // Build adds the slices in order 0 to 7, and the table below relies on getting them back in
    // that order.
    _wheelDatas =
        Wheel ? Wheel->GetComponentsInChildren<WheelData>(true) : std::vector<WheelData*>{};
    struct Slice {
        const std::shared_ptr<engine::Sprite>& icon;
        std::string desc;
    };
    // These texts promise what GetReward pays: slices 3 to 5 give 10, 15 and 30 coins, 6 and 7
    // give one and two hints. A change here needs the same change there.
    const Slice slices[kSlices] = {
        {redEnvolpeSprite, Yuan("5")},
        {redEnvolpeSprite, Yuan("0.5")},
        {redEnvolpeSprite, Yuan("20")},
        {goldSprite, "金币x" + std::to_string(10)},
        {moneySprite, "金币x" + std::to_string(15)},
        {moneysSprite, "金币x" + std::to_string(30)},
        {bombSprite, "<size=40>提示x" + std::to_string(1) + "</size>"},
        {bombSprite, "<size=40>提示x" + std::to_string(2) + "</size>"},
    };
    const size_t filled = std::min<size_t>(_wheelDatas.size(), kSlices);
    for (size_t i = 0; i < filled; ++i) _wheelDatas[i]->SetData(slices[i].icon, slices[i].desc);
    if (_wheelDatas.size() != kSlices)
        engine::Log::Error("WheelWindow: " + std::to_string(_wheelDatas.size()) +
                           " slices under the wheel, 8 expected");
    RefreshWheelCount();
}

void WheelWindow::OnDestroy() {
    if (unansweredListener_)
        GameNet::GameNetWorkManager::unanswered.RemoveListener(unansweredListener_);
}

void WheelWindow::OnShow(UIEventData*) {
    OnShow();
}

void WheelWindow::OnShow() {
    RefreshWheelCount();
}

int WheelWindow::TurnsLeft() {
    return Main::instance ? Main::instance->wheelCount : 0;
}

void WheelWindow::RefreshWheelCount() {
    if (countText) countText->text = "今日剩余:" + std::to_string(TurnsLeft()) + "次";
}

void WheelWindow::OnTurnWheelHandle() {
    if (isStart) return;
    if (requestsInFlight > 0) {
        engine::Log::Info("WheelWindow: a turn is already on its way");
        return;
    }
    if (TurnsLeft() <= 0) {
        Tip(kNoTurnsTip);
        return;
    }
    engine::Ref<WheelWindow> self(this);
    auto send = [self] {
        WheelWindow* w = self.Get();
        // Checked again because the video takes time: two presses before the first video ends both
        // pass the checks above, and the second action must not send another request.
        if (!w || w->requestsInFlight > 0 || w->isStart) return;
        ++w->requestsInFlight;
        GameNet::GameNetWorkManager::SendMessage(GameNet::CGData_Turntable_Trigger_v2{});
    };
    if (showRewardVideo) {
        showRewardVideo(kVideoPosition, send);
    } else {
        if (PuzzleADManager* ads = PuzzleADManager::Instance())
            ads->ShowRewardVideo(kVideoPosition, send);
    }
}

// The request is released first, so neither the early return nor the throw below leaves the button
// waiting for a reply that has already come.
void WheelWindow::StartWheel(const Kind& msg) {
    if (requestsInFlight > 0) --requestsInFlight;
    if (isStart) {
        engine::Log::Warning("WheelWindow: a wheel reply came during a spin; ignored (area " +
                             std::to_string(msg.areaID) + ")");
        return;
    }
    gcTurnTable = msg;
    if (Main::instance) Main::instance->wheelCount = msg.surplusTurntableNum;
    engine::Settings::SetInt(WheelCountKey, msg.surplusTurntableNum);
    GameNet::SetPlayerMoney(msg.sumCash);
    RefreshWheelCount();
    if (msg.areaID < 1)
        throw engine::JsonError("areaID " + std::to_string(msg.areaID) + " is no slice");

    lastResult = SliceOf(msg.areaID);
    // Three full turns backwards, less the slice's angle. Area 4 is slice 3, at -135, so the wheel
    // goes to -1080 + 135 = -945, which looks the same as +135 and puts slice 3 at the top.
    finalAngle = -1080 - rotateEulers[static_cast<size_t>(lastResult)];
    engine::Log::Info("finalAngle:" + std::to_string(finalAngle));
    isStart = true;
    rotateTimer = 0;
}

// Area 2 gives slice 1; areas 1 and 3 would give slices 0 and 2 but give 7 instead; area 12 is
// capped at 7. Areas below 1 come out as slice 0, but StartWheel rejects them before it asks.
int WheelWindow::SliceOf(int areaID) {
    const int r = std::min(areaID - 1, kSlices - 1);
    return r == 0 || r == 2 ? kSlices - 1 : std::max(r, 0);
}

// The weight s is 0 at t = 0, 0.5 at t = 0.5 and 1 at t = 1, with no speed at either end, so the
// wheel starts and stops softly.
float WheelWindow::SpinAngle(float from, float to, float t) {
    const float s = t * t * t * (t * (6 * t - 15) + 10);
    return from + (to - from) * s;
}

void WheelWindow::Update() {
    if (!isStart) return;
    const float dt = world().time().deltaTime;
    rotateTimer += dt;
    intervalTimer += dt;
    // The wheel moves at most once per interval. The angle comes from rotateTimer, which counts
    // every frame of the spin, so clearing intervalTimer loses no progress. Its first value of 0.2
    // lets the first frame of the first spin through.
    if (intervalTimer <= interval) return;
    intervalTimer = 0;
    if (rotateTimer <= maxLerpRoateTime) {
        if (Wheel)
            Wheel->transform().localRotation =
                SpinAngle(startAngle, finalAngle, rotateTimer / maxLerpRoateTime);
        return;
    }
    // EndSpin clears isStart before the payout, so neither Update nor OnClose can pay this turn
    // again.
    EndSpin();
    GetReward();
}

void WheelWindow::EndSpin() {
    isStart = false;
    rotateTimer = maxLerpRoateTime;
    // Keeps the resting angle within one turn: -945 becomes -225, the same position two turns
    // back. The next spin then still covers at least 450 degrees, from -315 to -765, in the same
    // direction.
    startAngle = std::fmod(finalAngle, 360.0f);
    if (Wheel) Wheel->transform().localRotation = finalAngle;
}

void WheelWindow::GetReward() {
    RefreshWheelCount();
    switch (lastResult) {
        case 0:
        case 1:
        case 2:
            // Nothing is paid here, because StartWheel has already set the balance from the reply.
            // For a valid area the one cash slice SliceOf can return is slice 1, which matches the
            // 0.5 yuan in the tip.
            Tip(kCashTip);
            break;
        case 3:
        case 4:
        case 5: {
            const int coins = lastResult == 3 ? 10 : lastResult == 4 ? 15 : 30;
            if (Main::instance && Main::instance->coinsSystem)
                Main::instance->coinsSystem->BuyCoins(coins);
            Tip("恭喜你获得 金币x" + std::to_string(coins));
            break;
        }
        default: {
            const int props = lastResult == 6 ? 1 : 2;
            BuyBoosterButton::StoreAmount(BuyBoosterButton::Amount() + props);
            Tip("恭喜你获得 提示道具x" + std::to_string(props));
            break;
        }
    }
}

void WheelWindow::OnClose() {
    if (isStart) {
        // Closing mid-spin pays now and lands the wheel, so the next spin starts from
        // where this one was going and the turn is never paid again.
        EndSpin();
        GetReward();
    }
    if (UIManager* ui = UIManager::Instance()) ui->HideWindow(WindowType::WheelWindow);
}

// OnInit reads the buttons, sprites and slices set here, so it must run after they are filled in.
engine::GameObject* WheelWindow::Build(engine::World&, engine::GameObject* parent) {
    using widgets::Palette;
    auto frame = widgets::MakeWindowFrame(parent, "WheelWindow", Layout::Panel, "幸运转盘");
    auto* window = frame.root->AddComponent<WheelWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;
    window->redEnvolpeSprite = engine::Sprite::Load("Art/Reward_RedEnvelope");
    window->goldSprite = engine::Sprite::Load("Art/Coin");
    window->moneySprite = engine::Sprite::Load("Art/Reward_Coins");
    window->moneysSprite = engine::Sprite::Load("Art/Reward_CoinBag");
    window->bombSprite = engine::Sprite::Load("Art/Icon_Hint");

    engine::Image* disc =
        widgets::Image(frame.content, "Wheel", "Art/Wheel_Disc", {0, Layout::WheelY},
                       {Layout::WheelSize, Layout::WheelSize});
    window->Wheel = disc->gameObject();
    for (int i = 0; i < kSlices; ++i) {
        const float a = rotateEulers[static_cast<size_t>(i)];
        // sin and cos need radians. For i = 2, a is -90, which gives x = 215 and y about 0: the
        // right-hand side of the wheel.
        const float rad = a * 3.14159265f / 180.0f;
        // Slice i sits -45 * i degrees round from the top, its picture upright towards
        // the rim, so turning the wheel by +45 * i brings it under the pointer.
        engine::Image* icon = widgets::Image(
            window->Wheel, "WheelData_" + std::to_string(i), "",
            {-Layout::IconRadius * std::sin(rad), Layout::IconRadius * std::cos(rad)},
            Layout::IconSize);
        icon->transform().localRotation = a;
        icon->preserveAspect = true;
        engine::Text* desc = widgets::Label(icon->gameObject(), "Text", "", Layout::DescPos,
                                            Layout::DescSize, Layout::DescFont, Palette::Red);
        desc->fontStyle = engine::FontStyle::Bold;
        // Added after the Text child, because WheelData looks for that child in Awake.
        icon->gameObject()->AddComponent<WheelData>();
    }
    widgets::Image(frame.content, "Pointer", "Art/Wheel_Pointer", Layout::PointerPos,
                   Layout::PointerSize);
    // A child of the content, not of the wheel, so the hub stays upright while the wheel turns.
    window->turnBtn = widgets::Button(frame.content, "Turn", "Art/Wheel_Hub", {0, Layout::WheelY},
                                      Layout::HubSize, "抽奖", 64, Palette::Cream);
    window->countText =
        widgets::Label(frame.content, "Count", "", Layout::CountPos, {800, 80}, 52, Palette::Red);
    window->countText->fontStyle = engine::FontStyle::Bold;
    widgets::Label(frame.content, "Note", "看视频抽奖，100%中奖", Layout::NotePos, {800, 60}, 40,
                   Palette::Ink);
    window->closeBtn =
        widgets::Button(frame.content, "Close", "Art/Icon_Close", Layout::ClosePos, {120, 120});
    return frame.root;
}
