// The red-envelope controller's reply dispatch, with its overlay built as in the game.
// An input is a list of replies, one per line: the first byte picks the reply kind
// (its distance from '0', modulo the kinds: '0' a login ... '5' an unknown kind),
// the rest of the line is the body as the server sent it (JSON, a "TIPS:" tip or
// anything else). Before each reply the controller sends the request it answers, as
// play does, so the reply finds its handler armed.
// Beyond "no crash": after every reply the balance (kept, stored and shown), the
// amounts of the last open, the withdrawal limit and the last record's amount are
// finite and not negative.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "fuzz/FuzzCheck.h"
#include "redpacket/RedEnvelopeManager.h"
#include "redpacket/RedEnvelopeOverlay.h"
#include "support/i18n/LanguageLocalizationManager.h"
#include "support/morvik/MainThreadDispatcher.h"
#include "support/net/morvik/NetworkManager.h"

using morvik::NetworkManager;

namespace {

constexpr const char* kKinds[] = {"GCLogin",       "GCLookAd",     "GCCash",
                                  "GCCashTrigger", "GCCashRecord", "GCUnknown"};
constexpr size_t kKindCount = std::size(kKinds);

void LoadLocalization() {
    std::ifstream in(std::string(IDIOM_SOURCE_DIR) + "/content/Localization.csv");
    std::stringstream text;
    text << in.rdbuf();
    if (!morvik::LanguageLocalizationManager::Instance().LoadFrom(text.str(), 1)) std::abort();
}

// The shown balance: digits and one point, then the currency, never "nan", "inf" or a
// minus sign.
void CheckShown(const std::string& text) {
    FUZZ_CHECK(text.find('-') == std::string::npos);
    FUZZ_CHECK(text.find("nan") == std::string::npos && text.find("inf") == std::string::npos);
}

void CheckState(const RedEnvelopeManager& m) {
    FUZZ_CHECK(std::isfinite(m.playerMoney) && m.playerMoney >= 0);
    const float stored = m.GetPlayerMoney();
    FUZZ_CHECK(std::isfinite(stored) && stored >= 0);
    FUZZ_CHECK(m.cashLimit >= 0);
    if (m.gcCash) {
        FUZZ_CHECK(std::isfinite(m.gcCash->redMoney) && m.gcCash->redMoney >= 0);
        FUZZ_CHECK(std::isfinite(m.gcCash->sumCash) && m.gcCash->sumCash >= 0);
    }
    if (m.lastCashRecord) FUZZ_CHECK(m.lastCashRecord->cashNum >= 0);
    for (const auto& text : {m.ui.cashNum, m.ui.currRedNum, m.ui.allRedNum})
        if (text) CheckShown(text->text);
    FUZZ_CHECK(engine::Settings::GetInt(RedEnvelopeManager::OpenAllCountKey, 0) >= 0);
}

// Sends the request `kind` answers, which also registers its handler.
void Arm(RedEnvelopeManager& m, std::string_view kind) {
    if (kind == "GCLogin") {
        m.SendLoginMsg();
    } else if (kind == "GCLookAd") {
        m.CheckRedPacket();
    } else if (kind == "GCCash") {
        m.OpenRedPacket();
    } else if (kind == "GCCashTrigger") {
        m.ui.nameInput->SetText("名字");
        m.ui.acountInput->SetText("a@b.c");
        m.ui.phoneInput->SetText("13800000000");
        m.OnSubInfoHandle();
    } else if (kind == "GCCashRecord") {
        m.RequestCashRecord();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const bool once = [] {
        LoadLocalization();
        return true;
    }();
    (void)once;

    // A new world, store and controller for every input, so a failing input fails alone.
    engine::Settings::DeleteAll();
    morvik::MainThreadDispatcher::ResetForNewWorld();
    NetworkManager::errorHandlerAction.clear();
    auto world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
    engine::Tweens tweens;
    tweens.Attach(*world);
    RedEnvelopeManager* m = redpacket::BuildRedEnvelopeOverlay(world->CreateGameObject("Canvas"));
    m->Show();
    // No server address: every request fails at once without touching the network.
    MorvikGames::Config::RedPacketConfig config;
    config.isOpenRedEnvelope = true;
    m->Init(config, nullptr);
    world->Step(1.0f / 60);

    std::string_view input = fuzz::Text(data, size);
    while (!input.empty()) {
        const size_t end = std::min(input.find('\n'), input.size());
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        if (line.empty()) continue;
        const std::string_view kind =
            kKinds[static_cast<unsigned char>(line[0] - '0') % kKindCount];
        const std::string_view body = line.substr(1);
        Arm(*m, kind);
        NetworkManager::messsageBuffer()->DecodeMsg(engine::Bytes(body.begin(), body.end()),
                                                    std::string(kind));
        m->DispatchOneMessage();
        CheckState(*m);
        world->Step(1.0f / 60);
    }
    // Every animation and counting text runs to its end.
    world->Advance(3.0f, 0.5f);
    CheckState(*m);

    world->DestroyImmediate(m->gameObject());
    world.reset();
    engine::World::SetCurrent(nullptr);
    morvik::MainThreadDispatcher::ResetForNewWorld();
    return 0;
}
