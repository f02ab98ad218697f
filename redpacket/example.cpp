/*
 * Drives the red-envelope manager from the keyboard. Start shows the overlay and selects this
 * object, so that letters then arrive in OnTextInput, which maps them to manager calls. Without a
 * manager instance both leave the feature untouched.
 */
#include "redpacket/example.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "redpacket/RedEnvelopeManager.h"
#include "redpacket/TableRedpacketListener.h"

void example::Start() {
    if (RedEnvelopeManager* red = RedEnvelopeManager::Instance()) red->Show();
    if (engine::EventSystem* events = engine::EventSystem::current())
        events->SetSelected(gameObject());
}

void example::OnTextInput(const std::string& utf8) {
    RedEnvelopeManager* red = RedEnvelopeManager::Instance();
    // Anything other than one byte is ignored, so a non-ASCII letter, two or more bytes in UTF-8,
    // matches no command.
    if (!red || utf8.size() != 1) return;
    switch (utf8[0]) {
        case 's':
        case 'S': {
            MorvikGames::Config::RedPacketConfig config;
            config.isOpenRedEnvelope = true;
            config.debugOn = true;
            config.isForceOpenRed = true;
            config.showGetEffect = true;
            config.redPacketServerUrl = serverUrl;
            config.firstRedPacketInterval = 1;
            config.getRedPacketSuccessInterval = 1;
            config.getRedPacketWaitInterval = 1;
            config.getRedPacketFailInterval = 1;
            red->Init(config, std::make_shared<TableRedpacketListener>());
            break;
        }
        case 'c':
        case 'C':
            red->CheckRedPacket();
            break;
        case 'o':
        case 'O':
            engine::Settings::SetInt(RedEnvelopeManager::CloseCountKey, 0);
            // Calls the manager directly instead of going through TableRedpacketListener::onOpen,
            // so this key itself asks for no video.
            red->OpenRedPacket();
            break;
        default:
            break;
    }
}
