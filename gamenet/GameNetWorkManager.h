#pragma once
// The game-server front: turns request records into requests on the game server's
// link and hands replies, one per frame, to the handler registered for their kind.
// One per run: it survives scene loads, and a second one takes its object away at once.
//
// Each request has one outcome, in send order per kind: its reply reaches the handler,
// or it is reported through `unanswered` with its kind (the exchange failed, or the
// reply was a "TIP:" reply, malformed or of no handled kind). Callers that hold state
// for a request in flight (the wheel's spin button, the ranking tabs) settle it there.
// The one exception is an exchange that ends with another 2xx status or an empty body,
// which the link reports in no way; the game server answers every request with a body.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Callbacks.h"
#include "gamenet/CGData.h"
#include "support/net/Message.h"

namespace GameNet {

class GameNetWorkManager : public engine::Component {
public:
    static constexpr const char* RESPONSE_TIP = "TIP:";
    static constexpr const char* kDuplicateWarning = "tow manager is exists delete the second";
    static constexpr const char* kMalformedLog = "Error Null";
    static constexpr int kTimeout = 5000;  // milliseconds per exchange

    // The live front, or null (never creates one).
    static GameNetWorkManager* Instance() { return instance_.Get(); }

    static inline std::string url;  // current base URL; empty until SetUrl
    static inline std::vector<std::string> balancedUrl;
    static inline int balancedId = 0;  // entry last switched to on a failure
    static inline bool created = false;
    bool Initialized = false;

    // Requests that ended without reaching a handler, by reply kind ("" when a failure
    // came with no request in flight).
    static inline engine::Callbacks<const std::string&> unanswered;

    void Awake() override;
    void Update() override { UpdateNet(); }
    void OnDestroy() override;

    void Initialize();
    // Keeps the list and picks the current base URL from it at random.
    static void SetUrl(const std::vector<std::string>& _balancedUrl);
    static void SendMessage(const CGData& data);
    // Hands at most one reply to its handler.
    void UpdateNet();
    // The link's error callback (main thread): a request failed.
    void ErrorCallBack();
    // Moves to the next base URL of the list, round it; nothing without a list.
    static void ChangeServerURL();

    // Forgets the server list and every request in flight (a new run in tests).
    static void Reset();

private:
    // Moves every reply the link has queued onto our own queue, settling its request.
    static void TakeReplies();
    // The oldest request of `kind` in flight has its reply.
    static void Settle(const std::string& kind);

    static inline engine::Ref<GameNetWorkManager> instance_;
    static inline std::deque<std::string> inFlight_;
    static inline std::deque<MorvikGames::Net::Message> replies_;
};

}  // namespace GameNet
