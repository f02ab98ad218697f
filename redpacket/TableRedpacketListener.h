#pragma once
// The game's red-envelope listener: opening needs the "OpenRed" video except for the
// installation's first envelope; login sets the lucky-wheel turns; the counters raise
// their ad and tracking events; the wait-open panel preloads ads and plays "red".
#include "redpacket/RedPacketListener.h"

class TableRedpacketListener : public RedPacketListener {
public:
    void onOpen() override;
    void onInitSuccess() override {}
    void onInitSuccess(const GCLogin& gcLogin) override;
    void onRedPacketOpenCount() override;
    void onRedPacketCloseCount() override;
    void onShowWaitOpen() override;
    void onCloseWaitOpen() override {}
};
