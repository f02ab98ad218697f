#pragma once
// The request link of a server client: every request is one HTTPS POST whose body is
// the payload followed by four zero bytes, sent with the client's two identifying
// headers and no content type; a status-200 reply with a body is queued under the
// request's reply kind, and the main thread takes replies from the queue. Nothing is
// kept between requests but the queue and the error callbacks.
//
// Each client is this code with its own policy, given as `Client` (CRTP):
//   using Dispatcher = ...;                 // main-thread dispatcher it hands work to
//   static std::string GamePackage();      // value of the "gamePackage" header
//   static std::string DeviceUdid();       // value of the "deviceudid" header
//   static constexpr bool LogsSend;        // writes "Send====" + kind per request
//
// Ordering: one client's requests go out one at a time in send order; a failure's
// error callbacks run on the main thread ahead of anything that request produced.
// Main thread only, except where the work is handed to a worker by the link itself.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Crypto.h"
#include "support/net/ByteBuffer.h"
#include "support/net/HTTPRequest.h"
#include "support/net/MessageBuffer.h"
#include "support/net/RequestLane.h"

namespace MorvikGames::Net {

// True for an absolute http or https URL with a host.
bool IsAbsoluteHttpUrl(const std::string& url);

inline constexpr int kLinkTrailingZeroBytes = 4;

// The request body: the payload, then four zero bytes.
engine::Bytes LinkBody(const engine::Bytes& payload);

template <class Client>
class RequestLink {
public:
    // Run in the order they were added whenever an exchange fails (main thread).
    static inline std::vector<std::function<void()>> errorHandlerAction;

    // Main thread: makes the dispatcher exist before any worker needs it, starts a new
    // empty reply queue (replies still queued are dropped).
    static void Init() {
        auto* dispatcher = Client::Dispatcher::Instance();
        engine::Log::Info(dispatcher ? dispatcher->gameObject()->name
                                     : std::string("no main-thread dispatcher"));
        {
            std::lock_guard guard(State().lock);
            State().dispatcher = dispatcher;
        }
        messsageBuffer() = std::make_shared<MessageBuffer>();
    }

    // Sends `payload` to `serverURL`; the reply, if any, is queued later under `type`.
    static void SendMessage(const std::string& serverURL, const std::string& type,
                            const engine::Bytes& payload, int timeout) {
        if constexpr (Client::LogsSend) engine::Log::Info("Send====" + type);
        if (!IsAbsoluteHttpUrl(serverURL)) {
            // No server address yet: nothing goes on the wire, the caller hears of it
            // the way it hears of any failed exchange.
            engine::Log::Error("no server address for " + type + " (URL \"" + serverURL + "\")");
            HandToMainThread([] { ErrorCallBack(); });
            return;
        }
        auto request = std::make_shared<HTTPRequest>(
            serverURL, "POST", timeout, [type](const HTTPResponse& response) {
                if (response.StatusCode() != 200 || !response.hasBody) return;
                auto body = std::make_shared<engine::Bytes>(response.GetResponseBytes());
                HandToMainThread([type, body] {
                    if (auto buffer = messsageBuffer()) buffer->DecodeMsg(std::move(*body), type);
                });
            });
        request->AddHeader("gamePackage", Client::GamePackage());
        request->AddHeader("deviceudid", Client::DeviceUdid());
        request->postBytes = LinkBody(payload);
        request->onFailure = [] { HandToMainThread([] { ErrorCallBack(); }); };
        State().lane.Post(std::move(request));
    }

    static bool HasBufferedMessage() {
        auto buffer = messsageBuffer();
        return buffer && buffer->HasBufferedMessage();
    }
    // The oldest reply, removed; nothing when none is queued (or before Init).
    static std::optional<Message> GetBufferedMessage() {
        auto buffer = messsageBuffer();
        if (!buffer) return std::nullopt;
        return buffer->GetBufferedMessage();
    }

    static void ErrorCallBack() {
        // A snapshot: a handler may add another without disturbing this run.
        auto handlers = errorHandlerAction;
        for (auto& handler : handlers)
            if (handler) handler();
    }

    // Requests queued or in flight (tests, shutdown).
    static size_t PendingRequests() { return State().lane.Pending(); }

    // The reply queue; null before Init. Spelled as the client's field is.
    static std::shared_ptr<MessageBuffer>& messsageBuffer() {
        static std::shared_ptr<MessageBuffer> buffer;
        return buffer;
    }

private:
    struct LinkState {
        std::mutex lock;
        engine::Ref<typename Client::Dispatcher> dispatcher;
        RequestLane lane;
    };
    static LinkState& State() {
        static LinkState state;
        return state;
    }

    // Any thread.
    static void HandToMainThread(std::function<void()> action) {
        typename Client::Dispatcher* dispatcher = nullptr;
        {
            std::lock_guard guard(State().lock);
            dispatcher = State().dispatcher.Get();
        }
        if (!dispatcher) {
            engine::Log::Warning("request link: no main-thread dispatcher; outcome dropped");
            return;
        }
        dispatcher->Enqueue(std::move(action));
    }
};

}  // namespace MorvikGames::Net
