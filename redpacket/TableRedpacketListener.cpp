/*
 * Connects the red-envelope events to ads, settings, tracking and sound. Opening is a round trip:
 * the controller calls onOpen, which leads to Open directly or through a video, and Open calls
 * back into the manager. Singletons are looked up when an event arrives, and an absent one is
 * skipped.
 */
#include "redpacket/TableRedpacketListener.h"

#include "engine/platform/Settings.h"
#include "fx/SoundManager.h"
#include "game/Main.h"
#include "redpacket/GCBase.h"
#include "redpacket/RedEnvelopeManager.h"
#include "redpacket/RedPacketAds.h"
#include "tracking/DataTrackingManager.h"

namespace {
void Open() {
    if (RedEnvelopeManager* manager = RedEnvelopeManager::Instance()) manager->OpenRedPacket();
}
}  // namespace

void TableRedpacketListener::onOpen() {
    if (engine::Settings::HasKey(RedEnvelopeManager::FirstOpenKey)) {
        redpacket::ShowRewardVideo("OpenRed", Open);
        return;
    }
    // Written before the request goes out, so the opening without a video is used up whatever that
    // request's outcome.
    engine::Settings::SetInt(RedEnvelopeManager::FirstOpenKey, 1);
    Open();
}

void TableRedpacketListener::onInitSuccess(const GCLogin& gcLogin) {
    if (Main* main = Main::instance) main->wheelCount = gcLogin.surplusTurntableNum;
    if (DataTrackingManager* tracking = DataTrackingManager::Instance())
        tracking->trackEvent("OnRedPacketLoginSuccess",
                             DataTrackingManager::Params{{"playerId", std::to_string(gcLogin.id)}},
                             std::nullopt);
}

void TableRedpacketListener::onRedPacketOpenCount() {
    if (DataTrackingManager* tracking = DataTrackingManager::Instance())
        tracking->trackingRegister();
}

void TableRedpacketListener::onRedPacketCloseCount() {
    redpacket::ShowInterstitialWithKey("CloseRedPacket");
}

void TableRedpacketListener::onShowWaitOpen() {
    redpacket::PreloadAds();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("red", false);
}
