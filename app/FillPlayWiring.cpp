#include "app/FillPlayWiring.h"

#include <memory>

#include "engine/core/Object.h"
#include "fx/GoldMoveManager.h"
#include "fx/SoundManager.h"
#include "game/DailyChallenge.h"
#include "game/HitManager.h"
#include "game/IdiomNotebook.h"
#include "game/Main.h"
#include "puzzle/FillManager.h"
#include "puzzle/Grid.h"
#include "puzzle/Idiom.h"
#include "puzzle/PinyinHint.h"
#include "puzzle/Word.h"
#include "redpacket/RedEnvelopeManager.h"
#include "ui/UIEventData.h"
#include "ui/UIManager.h"

namespace app {

namespace {
void Play(const char* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(clip, false);
}

// The daily board pays its own reward and may be replayed: no envelopes on it.
bool OnDailyBoard() {
    const DailyChallenge* daily = DailyChallenge::Instance();
    return daily && daily->IsPlaying();
}

// The notebook keeps the level being played, the one the player sees.
void AddToNotebook(const Idiom& idiom) {
    IdiomNotebook* notebook = IdiomNotebook::Instance();
    if (!notebook || !idiom.wordData) return;
    const int level = OnDailyBoard()       ? NotebookEntry::kDailyBoard
                      : Main::instance ? Main::instance->reallevelId
                                       : 1;
    notebook->Add(idiom.wordData->id, idiom.wordData->word, level);
}
}  // namespace

void WireFillPlay(FillManager& fill, GoldMoveManager& gold, HitManager& hits) {
    engine::Ref<GoldMoveManager> goldRef(&gold);
    engine::Ref<HitManager> hitsRef(&hits);
    FillPlayHooks& h = fill.hooks;
    h.tileWrong = [](Grid&) { Play("false"); };
    h.cellPulse = [](Grid&) { Play("ture"); };
    h.idiomSolved = [hitsRef](const Idiom& idiom) {
        if (HitManager* combo = hitsRef.Get()) combo->ShowHit();
        AddToNotebook(idiom);
    };
    h.levelReset = [goldRef] {
        if (GoldMoveManager* coins = goldRef.Get()) coins->RestData();
    };
    h.flyCoins = [goldRef](Grid& from, FillPlayHooks::Action landed) {
        if (GoldMoveManager* coins = goldRef.Get()) coins->GoldMove(from.gameObject(), landed);
    };
    // The controller is looked up per call: the feature may start after play is wired.
    h.checkRedPacket = [] {
        if (OnDailyBoard()) return;
        if (RedEnvelopeManager* red = RedEnvelopeManager::Instance()) red->CheckRedPacket();
    };
    h.checkRedPacketNew = [](FillPlayHooks::Action whenClosed) {
        if (OnDailyBoard()) return false;
        RedEnvelopeManager* red = RedEnvelopeManager::Instance();
        return red && red->CheckRedPacketNew(std::move(whenClosed));
    };
    // One record for every level, as the window keeps the one it was shown with.
    auto endData = std::make_shared<GameEndWindowData>();
    engine::Ref<FillManager> fillRef(&fill);
    h.levelComplete = [endData, fillRef](const std::vector<std::shared_ptr<Idiom>>& idioms) {
        endData->idioms = idioms;
        const FillManager* play = fillRef.Get();
        endData->pinyinHints = play && play->pinyinHint ? play->pinyinHint->levelHints : 0;
        if (UIManager* windows = UIManager::Instance())
            windows->ShowWindow(WindowType::GameEndWindow, endData.get());
    };
}

}  // namespace app
