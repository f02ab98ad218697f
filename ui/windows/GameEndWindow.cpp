/*
 * Ends a solved board: lists its idioms, settles the coin reward and offers the ways onward.
 * OnShow fills the texts, gets the reward from the daily challenge or from Main, lifts the panel
 * above its resting place and starts Entry, which drops it, fills the fan and then fires the coin
 * burst. The dailyBoard_ flag set there also decides the button layout and whether going home
 * counts towards the interstitial. The window object is reused, so OnShow has to undo what the
 * last showing left behind.
 */
#include "ui/windows/GameEndWindow.h"

#include <string>

#include "ad/AdManager.h"
#include "ad/GameplayAdRules.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "fx/SoundManager.h"
#include "game/CoinsSystem.h"
#include "game/DailyButton.h"
#include "game/DailyChallenge.h"
#include "game/GameScene.h"
#include "game/Main.h"
#include "game/SceneManager.h"
#include "puzzle/Idiom.h"
#include "puzzle/IdiomManager.h"
#include "puzzle/Word.h"
#include "ui/ScaledText.h"
#include "ui/UIManager.h"
#include "ui/windows/BuyLivesBar.h"
#include "ui/windows/ExplainItem.h"
#include "ui/windows/Widgets.h"

namespace {

struct Layout {
    // Everything is on the panel (canvas units from its centre), the lives bar too, so
    // it drops in, draws and dims with the rest of the window.
    static constexpr engine::Vector2 Panel{980, 1540};
    static constexpr engine::Vector2 LevelPos{0, 610};
    static constexpr engine::Vector2 FanPos{0, 420};
    static constexpr float FanSize = 300;
    static constexpr engine::Vector2 GoldPos{0, 250};
    // A small line between the coins and the entries.
    static constexpr engine::Vector2 PinyinHintsPos{0, 184};
    static constexpr engine::Vector2 PinyinHintsSize{600, 44};
    static constexpr float PinyinHintsFont = 34;
    static constexpr float EntriesTop = 90;
    static constexpr engine::Vector2 EntrySize{400, 120};
    static constexpr float EntryColumnX = 215;
    // Entries are 120 high, so a step of 140 leaves 20 between rows.
    static constexpr float EntryRowStep = 140;
    // Between the last row of entries and the buttons; the counter and its overhanging
    // buy button centred together.
    static constexpr engine::Vector2 LivesBarPos{-18, -475};
    static constexpr engine::Vector2 NextPos{200, -640};
    static constexpr engine::Vector2 ReturnPos{-200, -640};
    static constexpr engine::Vector2 ButtonSize{340, 140};
    // Below the panel.
    static constexpr engine::Vector2 NativePos{0, -870};
    // Measured from the panel's centre, the area's top edge is at -870 + 80 = -790, which is 20
    // under the panel's bottom edge at -770.
    static constexpr engine::Vector2 NativeSize{1000, 160};
};

}  // namespace

void GameEndWindow::OnInit() {
    if (Next) Next->onClick.AddListener([this] { NextHandler(); });
    if (Return) Return->onClick.AddListener([this] { ReturnHandler(); });
    // The pause, in seconds, that Entry makes before the panel starts to drop.
    wait = 0.1f;
}

void GameEndWindow::OnShow() {
    OnShow(nullptr);
}

void GameEndWindow::OnShow(UIEventData* data) {
    Main* main = Main::instance;
    // NextHandler switches the button off when a level starts, so each showing has to switch it on
    // again.
    if (Next) Next->SetInteractable(true);
    // Progress has not advanced yet: this is the level just solved.
    if (Level && main) Level->text = "第 " + std::to_string(main->reallevelId) + " 关";
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("finish");

    gameEndWindowData = UIEventData::As<GameEndWindowData>(data);
    const size_t count = gameEndWindowData ? gameEndWindowData->idioms.size() : 0;
    // Entries without an idiom are hidden: with three idioms, items 0 to 2 are shown and the rest
    // switched off. Null data counts as no idioms and hides them all.
    for (size_t k = 0; k < explainItems.size(); ++k) {
        ExplainItem* item = explainItems[k];
        if (!item) continue;
        const Idiom* idiom = k < count ? gameEndWindowData->idioms[k].get() : nullptr;
        item->gameObject()->SetActive(idiom != nullptr);
        // An idiom without a table record still shows its own characters, with 0 as the id for the
        // explanation window.
        if (idiom)
            item->Show(idiom->wordData ? idiom->wordData->id : 0,
                       idiom->wordData ? idiom->wordData->word : ToUtf8(idiom->idiomChars),
                       idiom->traditional);
    }

    const int pinyinHints = gameEndWindowData ? gameEndWindowData->pinyinHints : 0;
    if (pinyinHintsText) {
        pinyinHintsText->gameObject()->SetActive(pinyinHints > 0);
        pinyinHintsText->text = "拼音提示 " + std::to_string(pinyinHints) + " 次";
    }

    const int words = IdiomManager::Instance ? IdiomManager::Instance->GetWordsCount() : 0;
    DailyChallenge* daily = DailyChallenge::Instance();
    dailyBoard_ = daily && daily->IsPlaying();
    // The reward is settled while the window opens, not on a button press, so closing it by either
    // button makes no difference to the coins. Without a Main the amount is only worked out for
    // display.
    if (dailyBoard_)
        goldReward = daily->Complete();
    else
        goldReward = main ? main->PayLevel(words) : Main::kCoinsPerIdiom * words;
    if (GoldRewardText) GoldRewardText->text = "+" + std::to_string(goldReward);
    // Has to follow the lines that set Level and GoldRewardText, because on a daily board it
    // overwrites both.
    ShowDailyBoard(daily);

    if (Content) {
        // The resting place is read once, before the panel is first moved. Reading it at each
        // showing could pick up a panel still raised or in mid-drop, and the window would settle
        // higher each time.
        if (!restKnown_) {
            restKnown_ = true;
            contentRest_ = Content->transform().localPosition;
        }
        // An unfinished drop from the last showing is stopped before the panel is lifted, or it
        // would go on moving it.
        engine::Tweens::DOKill(Content->transform());
        Content->transform().localPosition = contentRest_ + engine::Vector3{0, kDropHeight};
    }
    if (fan) {
        // Finds the fill tween through the target that Entry gives it with SetTarget; without that
        // target an old fill would keep running over the reset.
        engine::Tweens::Kill(fan);
        fan->fillAmount = 0;
    }
    if (overEffect) overEffect->SetActive(false);
    // Started last, so that the drop begins from the raised position and the fan from empty.
    StartRoutine(Entry());

    if (auto* ads = MorvikGames::ad::AdManager::Instance())
        ads->showNative(native, 0, 0, "Native_GameEnd");
}

// The routine itself ends once the drop has started; the fan and the burst follow in completion
// callbacks, each started by the end of the step before.
engine::Routine GameEndWindow::Entry() {
    co_await engine::WaitForSeconds(wait);
    if (!Content) co_return;
    // The callbacks run later, when these objects may already be destroyed, so they hold Refs and
    // check them instead of keeping raw pointers.
    engine::Ref<engine::Image> fanRef(fan);
    engine::Ref<engine::GameObject> effectRef(overEffect);
    engine::Tweens::DOLocalMove(Content->transform(), contentRest_, kDropTime)
        .SetEase(curve)
        .OnComplete([fanRef, effectRef] {
            engine::Image* f = fanRef.Get();
            auto showEffect = [effectRef] {
                if (auto* e = effectRef.Get()) {
                    e->SetActive(true);
                    if (auto* burst = e->GetComponent<engine::ParticleBurst>()) burst->Play();
                }
            };
            // Without a fan there is no fill to wait for, so the burst comes straight after the
            // drop.
            if (!f) {
                showEffect();
                return;
            }
            // If the fan goes away during the fill, the getter answers with the end value 1 and
            // the setter does nothing.
            engine::Tweens::ToFloat([fanRef] { return fanRef ? fanRef->fillAmount : 1.0f; },
                                    [fanRef](float v) {
                                        if (auto* img = fanRef.Get()) img->fillAmount = v;
                                    },
                                    1.0f, kFanTime)
                .SetTarget(f)
                .OnComplete(showEffect);
        });
}

// Called for ordinary levels as well, because it must bring back the Next button and move Return
// to the left after an earlier daily board.
void GameEndWindow::ShowDailyBoard(const DailyChallenge* daily) {
    // The daily board has no next level: only the way home, centred.
    if (Next) Next->gameObject()->SetActive(!dailyBoard_);
    if (Return)
        Return->transform().localPosition =
            dailyBoard_ ? engine::Vector3{0, Layout::ReturnPos.y, 0}
                        : engine::Vector3{Layout::ReturnPos.x, Layout::ReturnPos.y, 0};
    if (!dailyBoard_ || !daily) return;
    const std::string streak = DailyButton::StreakText(daily->StreakToday());
    if (Level)
        Level->text = std::string(DailyChallenge::kTitle) + (streak.empty() ? "" : " " + streak);
    // A daily reward of 0 is replaced by its own message, so the player does not see "+0".
    if (GoldRewardText && goldReward == 0) GoldRewardText->text = kDailyTakenText;
}

void GameEndWindow::OnHide() {
    if (auto* ads = MorvikGames::ad::AdManager::Instance()) ads->hideNative();
}

// Without a life for the next level it opens the lives window and leaves this one open, with Next
// still enabled, so the player can press it again after getting lives.
void GameEndWindow::NextHandler() {
    Main* main = Main::instance;
    if (!main || !main->LevelLives()) {
        UIManager::Instance()->ShowWindow(WindowType::BuyLivesWindow, nullptr);
        return;
    }
    // Switched off only once the level is sure to start, so a second press while the window closes
    // cannot start another or count twice for the ad.
    if (Next) Next->SetInteractable(false);
    GameplayAdRules::CPADCount();
    if (GameScene* scene = SceneManager::Instance()->gameScene.Get()) scene->StartFillingGame();
    Close();
}

void GameEndWindow::ReturnHandler() {
    // The daily board is a bonus beside the levels: it does not bring the level-end
    // interstitial nearer.
    if (!dailyBoard_) GameplayAdRules::CPADCount();
    SceneManager::Instance()->CloseFillGameScene();
    Close();
}

void GameEndWindow::Close() {
    if (overEffect) overEffect->SetActive(false);
    UIManager::Instance()->HideWindow(WindowType::GameEndWindow);
}

engine::GameObject* GameEndWindow::Build(engine::World&, engine::GameObject* parent) {
    auto frame = widgets::MakeWindowFrame(parent, "GameEndWindow", Layout::Panel, "恭喜过关");
    auto* window = frame.root->AddComponent<GameEndWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;
    // The same node as WindowContent: the drop moves the node that carries the texts, the buttons
    // and the lives bar, so they travel together.
    window->Content = frame.content;
    // The middle key goes past 1 (1.04 at 0.75), so the panel overshoots its resting place by
    // about 4% of the drop and then settles back.
    window->curve =
        engine::AnimationCurve({{0, 0, 0, 2.6f}, {0.75f, 1.04f, 0.4f, 0.4f}, {1, 1, 0, 0}});

    window->Level = widgets::Label(frame.content, "Level", "", Layout::LevelPos, {600, 90}, 60,
                                   widgets::Palette::Red);
    window->fan = widgets::Image(frame.content, "Fan", "Art/GoldExplode", Layout::FanPos,
                                 {Layout::FanSize, Layout::FanSize});
    // The fill tween works through fillAmount, which has a visible effect only on a filled image.
    window->fan->type = engine::Image::Type::Filled;
    widgets::Image(frame.content, "Coin", "Art/Coin", {-100, Layout::GoldPos.y}, {110, 110});
    window->GoldRewardText =
        widgets::Label(frame.content, "GoldReward", "", {90, Layout::GoldPos.y}, {220, 100}, 72,
                       widgets::Palette::Red, engine::TextAnchor::MiddleLeft);
    window->GoldRewardText->fontStyle = engine::FontStyle::Bold;
    window->pinyinHintsText =
        widgets::Label(frame.content, "PinyinHints", "", Layout::PinyinHintsPos,
                       Layout::PinyinHintsSize, Layout::PinyinHintsFont, widgets::Palette::Ink);
    window->pinyinHintsText->gameObject()->SetActive(false);

    for (int k = 0; k < kEntries; ++k) {
        // Two columns, filled left to right: k = 3 is odd, so x = 215, and 3 / 2 is 1 in whole
        // numbers, so y = 90 - 140 = -50.
        const float x = (k % 2 == 0 ? -1.0f : 1.0f) * Layout::EntryColumnX;
        const float y = Layout::EntriesTop - Layout::EntryRowStep * static_cast<float>(k / 2);
        engine::Button* button = widgets::Button(frame.content, "Explain_" + std::to_string(k),
                                                 "Art/Tile", {x, y}, Layout::EntrySize);
        // The tile stretched into a wide plaque.
        button->GetComponent<engine::Image>()->preserveAspect = false;
        auto* item = button->gameObject()->AddComponent<ExplainItem>();
        item->ExplainItemClick = button;
        item->Word =
            widgets::Label(button->gameObject(), "Word", "", {0, 0}, Layout::EntrySize, 64);
        ScaledText::Attach(item->Word);
        window->explainItems.push_back(item);
    }

    window->Return = widgets::Button(frame.content, "Return", "Art/Button_Gold", Layout::ReturnPos,
                                     Layout::ButtonSize, "返回", 60, widgets::Palette::Ink);
    window->Next = widgets::Button(frame.content, "Next", "Art/Button_Red", Layout::NextPos,
                                   Layout::ButtonSize, "下一关", 60);

    engine::GameObject* effect =
        widgets::Node(frame.content, "OverEffect", Layout::FanPos, {10, 10});
    auto* burst = effect->AddComponent<engine::ParticleBurst>();
    burst->SetSprite("Art/Coin");
    burst->count = 24;
    // Entry activates the node and then calls Play itself, so activation alone must not start the
    // burst.
    burst->playOnEnable = false;
    effect->SetActive(false);
    window->overEffect = effect;

    window->buyLivesBar = BuyLivesBar::Build(frame.content, Layout::LivesBarPos);
    // Placed on the root, not on the panel's content, so the ad area stays still while the panel
    // drops in.
    window->native = widgets::Node(frame.root, "Native", Layout::NativePos, Layout::NativeSize);
    return frame.root;
}
