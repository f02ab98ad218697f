#pragma once
// Every route of the devserver behind one entry point: a request (method, path,
// headers, body) in, the reply out. The HTTPS server hands each request it reads to
// Answer; the fuzz target drives it the same way without a socket.
#include <httplib.h>

#include <string>

#include "tools/devserver/DevClock.h"
#include "tools/devserver/DevLog.h"
#include "tools/devserver/DevRandom.h"
#include "tools/devserver/DevStore.h"
#include "tools/devserver/EventCollector.h"
#include "tools/devserver/GameService.h"
#include "tools/devserver/RedPacketService.h"
#include "tools/devserver/Reply.h"

namespace devserver {

class RequestRouter {
public:
    static constexpr size_t kMaxLinkBody = 64 << 10;  // bytes; server-link requests
    static constexpr size_t kMaxDocument = 1 << 20;

    // `docPath`: the configuration document served under "/config/"; `caCert`: the
    // CA file the status page offers. Every reference must outlive the router.
    RequestRouter(DevStore& store, Clock clock, DevRandom& random, std::string docPath,
                  std::string caCert, DevLog& log);

    struct Outcome {
        Reply reply;
        std::string note;  // for the log line: why a request was refused, or empty
    };
    // Never throws: a malformed request is a 4xx with its reason, a fault of the
    // devserver itself a 500.
    Outcome Answer(const httplib::Request& req);

    // The route of a request path: slashes collapsed, the leading one and an
    // optional "redpacket/" base removed ("/redpacket//login/v2" -> "login/v2").
    static std::string RouteOf(const std::string& path);
    // The configuration document's text; empty with `why` set when it cannot be read
    // or is larger than kMaxDocument.
    static std::string ReadDocument(const std::string& path, std::string& why);

private:
    Reply Dispatch(const httplib::Request& req);
    Reply Document();

    DevStore& store_;
    Clock clock_;
    std::string docPath_;
    std::string caCert_;
    DevLog& log_;
    RedPacketService redPacket_;
    GameService game_;
    EventCollector collector_;
};

}  // namespace devserver
