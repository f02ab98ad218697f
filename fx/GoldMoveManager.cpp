/*
 * Sends coin images from a board cell to the counter and books each one as it lands. GoldMove
 * starts a routine that calls Launch once per coin. Launch takes an image from GetFillGrid and
 * gives it a spin tween and a path tween; the end of the path calls Arrive, which counts the coin
 * and deactivates it so that GetFillGrid can hand it out again. The coins of one flight share a
 * Flight record, while overlapping flights add to the same level count, which RestData clears.
 */
#include "fx/GoldMoveManager.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "fx/BezierUtils.h"
#include "fx/EffectManager.h"
#include "fx/SoundManager.h"
#include "config/GameplayConstants.h"

// The cached reference is tried first and the world is searched only when it is empty, so calls
// after a successful search cost nothing extra.
GoldMoveManager* GoldMoveManager::Instance() {
    if (GoldMoveManager* live = instance.Get()) return live;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (GoldMoveManager* found = world->FindObjectOfType<GoldMoveManager>(true)) instance = found;
    return instance.Get();
}

void GoldMoveManager::Awake() {
    instance = this;
}

void GoldMoveManager::OnDestroy() {
    // Only the registered manager clears the reference, so an older one going away does not
    // unregister one that woke later.
    if (instance.Get() == this) instance.Reset();
}

void GoldMoveManager::RestData() {
    // Ends the launches still waiting; otherwise a flight begun in the last level would send its
    // remaining coins into the new one.
    StopAllRoutines();
    for (const auto& ref : golds) {
        engine::Image* coin = ref.Get();
        if (!coin || !coin->gameObject()->activeSelf()) continue;
        engine::Tweens::DOKill(coin->transform());
        coin->gameObject()->SetActive(false);
    }
    GameplayConstants::levelGoldNum = 0;
    if (engine::Text* text = goldNum.Get()) text->SetText("");
}

// When the flight is skipped, `landed` is dropped uncalled and the coin count does not change.
void GoldMoveManager::GoldMove(engine::GameObject* pos, std::function<void()> landed) {
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Warning("GoldMoveManager: inactive, coin flight skipped");
        return;
    }
    StartRoutine(GoldMoveRoutine(pos, std::move(landed)));
}

engine::Routine GoldMoveManager::GoldMoveRoutine(engine::Ref<engine::GameObject> pos,
                                                 std::function<void()> landed) {
    auto flight = std::make_shared<Flight>();
    flight->landed = std::move(landed);
    // A cell that goes away mid-flight leaves its last position as the launch point.
    engine::Vector3 from = pos ? pos->transform().position() : transform().position();
    for (int i = 0; i < kCoinsPerFlight; ++i) {
        // The wait comes before each launch, the first included: at the default 0.1 s the four
        // coins leave about 0.1, 0.2, 0.3 and 0.4 s after the start. The cell is looked up again
        // afterwards because it may have moved or gone meanwhile.
        co_await engine::WaitForSeconds(wait);
        if (engine::GameObject* cell = pos.Get()) from = cell->transform().position();
        Launch(from, flight);
    }
}

engine::Image* GoldMoveManager::CopyCoin() {
    engine::GameObject* object = world().CreateGameObject("Gold", gameObject());
    engine::Image* coin = object->AddComponent<engine::Image>();
    coin->raycastTarget = false;
    if (engine::Image* source = gold.Get()) {
        const engine::RectTransform& t = source->transform();
        object->transform().sizeDelta = t.sizeDelta;
        object->transform().pivot = t.pivot;
        object->transform().localScale = t.localScale;
        coin->sprite = source->sprite;
        coin->color = source->color;
        coin->type = source->type;
        coin->preserveAspect = source->preserveAspect;
    } else {
        object->transform().sizeDelta = kDefaultCoinSize;
        coin->SetSprite(kDefaultCoinSprite);
    }
    object->transform().localPosition = engine::Vector3::Zero();
    object->transform().localRotation = 0;
    return coin;
}

engine::Image* GoldMoveManager::GetFillGrid() {
    // Destroyed coins must go first, since the loop below uses each entry without a null check.
    std::erase_if(golds, [](const engine::Ref<engine::Image>& r) { return !r; });
    for (const auto& ref : golds) {
        engine::Image* coin = ref.Get();
        if (!coin->gameObject()->activeSelf()) {
            coin->gameObject()->SetActive(true);
            return coin;
        }
    }
    engine::Image* coin = CopyCoin();
    golds.push_back(coin);
    return coin;
}

void GoldMoveManager::Launch(engine::Vector3 from, const std::shared_ptr<Flight>& flight) {
    engine::Image* coin = GetFillGrid();
    engine::GameObject* object = coin->gameObject();
    engine::RectTransform& t = object->transform();
    engine::Tweens::DOKill(t);  // a reused coin may still be finishing its last spin
    // The rest width is read from the template, not from the coin, because a coin stopped in
    // mid-spin may hold a narrowed or negative width.
    const float restScaleX = gold ? gold->transform().localScale.x : 1.0f;
    t.localScale.x = restScaleX;
    t.SetPosition(from);

    // The turn about the coin's upright axis shows on screen as its width swinging
    // through cos(angle).
    auto angle = std::make_shared<float>(0.0f);
    engine::Ref<engine::GameObject> coinObject = object;
    // One leg turns 0 to 180 degrees, taking the width factor from 1 through 0 at 90 degrees to
    // -1, the mirrored face. Four yoyo legs end back at angle 0 and full width; an odd loop count
    // would leave the coin mirrored.
    engine::Tweens::ToFloat([angle] { return *angle; },
                            [angle, coinObject, restScaleX](float a) {
                                *angle = a;
                                if (engine::GameObject* o = coinObject.Get())
                                    o->transform().localScale.x =
                                        restScaleX * std::cos(a * engine::kDeg2Rad);
                            },
                            kSpinDegrees, kSpinTime)
        .SetLoops(kSpinLoops, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(object);

    const engine::Vector3 start = t.position();
    // Read once per coin at launch, so a counter that moves later is not followed. A start of
    // (500, -200) gives the control point (116, 184).
    const engine::Vector3 end = redPos ? redPos->transform().position() : transform().position();
    std::vector<engine::Vector3> points =
        BezierUtils::GetBeizerList(start, start + kControlOffset, end, kPathSegments);
    engine::Ref<engine::Image> coinRef = coin;
    engine::Ref<GoldMoveManager> self = this;
    engine::Tweens::DOPath(t, std::move(points), GameplayConstants::TimeAwardSpecialCandiesAsync,
                           engine::PathSpace::World)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self, coinRef, flight] {
            // Runs when the path ends, perhaps after the routine has finished: the captured
            // `flight` keeps the shared count alive, and both references are checked again.
            GoldMoveManager* manager = self.Get();
            engine::Image* landed = coinRef.Get();
            if (manager && landed) manager->Arrive(landed, *flight);
        });
}

void GoldMoveManager::Arrive(engine::Image* coin, Flight& flight) {
    // A second pulse started while the first has the counter at, say, 1.05 would return it to 1.05
    // and leave it enlarged, so landings during a pulse add none.
    if (engine::GameObject* target = redPos.Get(); target && !scale.IsPlaying()) {
        scale = engine::Tweens::DOScale(target->transform(), engine::Vector3::One() * kPulseScale,
                                        kPulseTime)
                    .SetLoops(2, engine::LoopType::Yoyo)
                    .SetEase(engine::Ease::Linear);
    }
    GameplayConstants::levelGoldNum += 1;
    if (engine::Text* text = goldNum.Get())
        text->SetText(std::to_string(GameplayConstants::levelGoldNum));
    if (flight.landed) flight.landed();
    coin->gameObject()->SetActive(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("ReceiveGold", false);
    // `arrivals` still holds the landings before this one: 0, 1, 2, then 3 for the fourth coin,
    // the first value to pass the test.
    if (flight.arrivals > 2) {
        if (EffectManager* effects = EffectManager::Instance()) {
            if (engine::GameObject* effect = effects->GetEffect(EffectManager::kGoldExplode)) {
                effect->SetParent(gameObject());
                effect->transform().localPosition = engine::Vector3::Zero();
            }
        }
    }
    flight.arrivals += 1;
}
