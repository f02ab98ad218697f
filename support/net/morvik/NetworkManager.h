#pragma once
// The red-envelope client's request link. Its requests carry the package name the
// red-envelope feature reports (set by that feature; the application's identifier
// until then) and the installation id, and each is logged as "Send====" + kind.
#include <cstdint>
#include <functional>
#include <string>

#include "support/InstallationId.h"
#include "support/morvik/MainThreadDispatcher.h"
#include "support/net/ByteBuffer.h"
#include "support/net/HTTPRequest.h"
#include "support/net/Message.h"
#include "support/net/MessageBuffer.h"
#include "support/net/RequestLink.h"

namespace morvik {

using ByteBuffer = MorvikGames::Net::ByteBuffer;
using Message = MorvikGames::Net::Message;
using MessageBuffer = MorvikGames::Net::MessageBuffer;

// All state is class-wide; there is nothing to make an instance of.
class NetworkManager : public MorvikGames::Net::RequestLink<NetworkManager> {
public:
    using Dispatcher = morvik::MainThreadDispatcher;
    static constexpr bool LogsSend = true;
    static constexpr const char* CommonUtils_UDID = support::InstallationId::SettingsKey;

    // Supplies the "gamePackage" header; the red-envelope feature sets it when it
    // starts. Empty: the application's own package identifier.
    static inline std::function<std::string()> gamePackageSource;

    static std::string GamePackage();
    static std::string DeviceUdid() { return GetUDID(); }
    static std::string GetUDID() { return support::InstallationId::Get(); }
    static std::int64_t CurrentTimeMillis() { return support::InstallationId::CurrentTimeMillis(); }
};

}  // namespace morvik
