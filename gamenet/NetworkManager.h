#pragma once
// The game server's request link: the same link as the red-envelope client's, but its
// requests always carry the application's own package identifier, nothing is logged
// per request, and its error callback is set (not added to) by the game-server front.
#include <string>

#include "support/MainThreadDispatcher.h"
#include "support/net/ByteBuffer.h"
#include "support/net/Message.h"
#include "support/net/MessageBuffer.h"
#include "support/net/RequestLink.h"

namespace MorvikFramework {

using ByteBuffer = MorvikGames::Net::ByteBuffer;
using Message = MorvikGames::Net::Message;
using MessageBuffer = MorvikGames::Net::MessageBuffer;

// All state is class-wide; there is nothing to make an instance of.
class NetworkManager : public MorvikGames::Net::RequestLink<NetworkManager> {
public:
    using Dispatcher = MorvikGames::Thread::MainThreadDispatcher;
    static constexpr bool LogsSend = false;

    static std::string GamePackage();
    static std::string DeviceUdid();
};

}  // namespace MorvikFramework
