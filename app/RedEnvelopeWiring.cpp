/*
 * Builds the red-envelope overlay and the marquee, then fills the callbacks through which the ad
 * rules, the configuration hooks and the screen switches reach them. The callbacks capture
 * nothing: each looks its manager up by Instance() when it runs and copes with finding none.
 * SceneManager is different, as its Instance() must already give an object when the wiring is
 * done.
 */
#include "app/RedEnvelopeWiring.h"

#include <memory>

#include "ad/GameplayAdRules.h"
#include "config/GameConfigHooks.h"
#include "config/GameplayConstants.h"
#include "engine/core/GameObject.h"
#include "game/SceneManager.h"
#include "redpacket/PaoMaDengManager.h"
#include "redpacket/RedEnvelopeManager.h"
#include "redpacket/RedEnvelopeOverlay.h"
#include "redpacket/TableRedpacketListener.h"
#include "ui/windows/Widgets.h"

namespace app {

namespace {

using widgets::Palette;

// The marquee strip, under the home screen's top bar.
struct MarqueeLayout {
    static constexpr engine::Vector2 Pos{0, 520};
    static constexpr engine::Vector2 Size{960, 76};
    static constexpr float Font = 40;
};

void BuildMarquee(engine::GameObject* home) {
    using L = MarqueeLayout;
    engine::GameObject* holder = widgets::Node(home, "PaoMaDeng", L::Pos, L::Size);
    // The holder stays inactive until obj and tips are filled in, so the component is not switched
    // on with its fields unset.
    holder->SetActive(false);
    auto* marquee = holder->AddComponent<PaoMaDengManager>();
    auto* frame = widgets::Image(holder, "Frame", "Art/Counter_Back", {0, 0}, L::Size);
    marquee->obj = frame->gameObject();
    marquee->tips =
        widgets::Label(frame->gameObject(), "Tips", "", {0, 0}, {900, 70}, L::Font, Palette::Gold);
    holder->SetActive(true);
}

}  // namespace

void BuildRedEnvelopes(engine::GameObject* canvas, engine::GameObject* home) {
    BuildMarquee(home);
    redpacket::BuildRedEnvelopeOverlay(canvas);

    // The level-end ad rules weigh the player's cash balance.
    GameplayAdRules::getPlayerMoney = [] {
        RedEnvelopeManager* red = RedEnvelopeManager::Instance();
        // Without a manager the balance counts as 0, so the rules still get a number.
        return red ? red->GetPlayerMoney() : 0.0f;
    };
    auto& hooks = MorvikGames::Config::GameConfigHooks::Get();
    hooks.hasRedEnvelopeManager = [] { return RedEnvelopeManager::Instance() != nullptr; };
    hooks.initRedEnvelope = [](const MorvikGames::Config::RedPacketConfig& config) {
        RedEnvelopeManager* manager = RedEnvelopeManager::Instance();
        if (!manager) return;
        // Each call hands Init a new listener, and Init comes before Show so that the overlay is
        // shown with its configuration in place.
        manager->Init(config, std::make_shared<TableRedpacketListener>());
        manager->Show();
    };
    hooks.startMarquee = [](int cashLimit) {
        if (PaoMaDengManager* marquee = PaoMaDengManager::Instance()) {
            // Set before the start, so the tips never begin with an older limit.
            marquee->cashLimit = cashLimit;
            marquee->StartShowTips();
        }
    };
    SceneManager* screens = SceneManager::Instance();
    // The screen switches also move the overlay's buttons clear of each screen's controls.
    screens->homeReturned = [] {
        if (RedEnvelopeManager* red = RedEnvelopeManager::Instance())
            redpacket::PlaceOverlay(*red, false);
        // The flag holds back only the marquee; the overlay has already been placed by then.
        // Opening a level stops the marquee whatever the flag says.
        if (!GameplayConstants::isOpenRedEnvelope) return;
        if (PaoMaDengManager* marquee = PaoMaDengManager::Instance()) marquee->StartShowTips();
    };
    screens->levelOpened = [] {
        if (RedEnvelopeManager* red = RedEnvelopeManager::Instance())
            redpacket::PlaceOverlay(*red, true);
        if (PaoMaDengManager* marquee = PaoMaDengManager::Instance()) marquee->StopShowTips();
    };
}

}  // namespace app
