#pragma once
// What the red-envelope controller tells the game (ads, analytics, sound). Main thread.
class GCLogin;

class RedPacketListener {
public:
    virtual ~RedPacketListener() = default;
    // The player asked to open the waiting envelope.
    virtual void onOpen() = 0;
    // A login reply arrived (then the same with the reply).
    virtual void onInitSuccess() = 0;
    virtual void onInitSuccess(const GCLogin& gcLogin) = 0;
    // The open count reached the configured number (once per installation).
    virtual void onRedPacketOpenCount() = 0;
    // The wait-open panel was closed unopened the configured number of times in a row.
    virtual void onRedPacketCloseCount() = 0;
    virtual void onShowWaitOpen() = 0;
    virtual void onCloseWaitOpen() = 0;
};
