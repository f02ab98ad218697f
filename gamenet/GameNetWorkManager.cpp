/*
 * Sends request records over the link and deals the replies out to handlers by kind. SendMessage
 * notes the expected reply kind and posts the JSON body; each frame UpdateNet drains the link's
 * queue into its own, strikes off the answered requests and processes the front reply. Failures
 * arrive through ErrorCallBack, which also switches server. The URL and both queues are static, so
 * they outlast a single component, and SetUrl must supply a URL before the first SendMessage, or
 * the address is a bare route.
 */
#include "gamenet/GameNetWorkManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Random.h"
#include "gamenet/GCHandler.h"
#include "gamenet/NetworkManager.h"
#include "support/SceneInstanceGuard.h"

namespace GameNet {

using MorvikFramework::NetworkManager;

void GameNetWorkManager::Awake() {
    if (!Initialized) Initialize();
}

void GameNetWorkManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the live front.
    if (instance_.Get() == this) instance_ = {};
}

void GameNetWorkManager::Initialize() {
    // A duplicate stops here, before it touches the link or replaces its error callback.
    if (!support::ClaimSceneInstance(instance_, this, support::DuplicateRemoval::Immediate,
                                     kDuplicateWarning))
        return;
    created = true;
    NetworkManager::Init();
    // The link's callback is class-wide and can outlive this component, so it holds a Ref that
    // reads null afterwards, not a bare pointer.
    engine::Ref<GameNetWorkManager> self(this);
    NetworkManager::errorHandlerAction = {[self] {
        if (GameNetWorkManager* front = self.Get()) front->ErrorCallBack();
    }};
    Initialized = true;
}

void GameNetWorkManager::SetUrl(const std::vector<std::string>& _balancedUrl) {
    balancedUrl = _balancedUrl;
    // An empty list leaves the current URL in place.
    if (balancedUrl.empty()) return;
    url = balancedUrl[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(balancedUrl.size())))];
}

void GameNetWorkManager::SendMessage(const CGData& data) {
    const std::string json = data.ToJson().dump();
    const std::string kind = ReplyKindOf(data.Name());
    // Appended in send order, because Settle and ErrorCallBack both take the oldest match from the
    // front.
    inFlight_.push_back(kind);
    NetworkManager::SendMessage(url + RouteOf(kind), kind, engine::Bytes(json.begin(), json.end()),
                                kTimeout);
}

void GameNetWorkManager::TakeReplies() {
    while (auto message = NetworkManager::GetBufferedMessage()) {
        Settle(message->Type);
        replies_.push_back(std::move(*message));
    }
}

void GameNetWorkManager::Settle(const std::string& kind) {
    // The link sends one request at a time in send order, so a reply answers the oldest
    // request of its kind still waiting.
    auto it = std::find(inFlight_.begin(), inFlight_.end(), kind);
    if (it != inFlight_.end()) inFlight_.erase(it);
}

void GameNetWorkManager::UpdateNet() {
    TakeReplies();
    if (replies_.empty()) return;
    // Taken off the queue before it is read, so a bad reply is not tried again next frame.
    MorvikGames::Net::Message message = std::move(replies_.front());
    replies_.pop_front();
    const std::string text = engine::Crypto::ToString(message.Payload);
    if (text.find(RESPONSE_TIP) != std::string::npos) {
        unanswered.Invoke(message.Type);
        return;
    }
    std::unique_ptr<GCData> record;
    try {
        record = ReadReply(message.Type, text);
    } catch (const std::exception& e) {
        engine::Log::Error(kMalformedLog + message.Type);
        engine::Log::Warning(std::string("game server reply dropped: ") + e.what());
        unanswered.Invoke(message.Type);
        return;
    }
    const GCHandler::Handler* handler = GCHandler::Find(message.Type);
    if (!handler) {
        unanswered.Invoke(message.Type);
        return;
    }
    try {
        (*handler)(*record);
    } catch (const std::exception& e) {
        // The reply did reach its handler, so a handler that throws is logged and not reported
        // through unanswered.
        engine::Log::Error(kMalformedLog + message.Type);
        engine::Log::Warning(std::string("game server reply handler failed: ") + e.what());
    }
}

// With Rank and then Turntable in flight and Rank's reply already queued, TakeReplies strikes off
// Rank and the failure goes to Turntable.
void GameNetWorkManager::ErrorCallBack() {
    ChangeServerURL();
    // Replies that arrived ahead of this failure settle their own requests first, so
    // the failure belongs to the oldest request still waiting.
    TakeReplies();
    std::string kind;
    if (!inFlight_.empty()) {
        kind = inFlight_.front();
        inFlight_.pop_front();
    }
    unanswered.Invoke(kind);
}

void GameNetWorkManager::ChangeServerURL() {
    if (balancedUrl.empty()) return;
    // With three entries, index 2 wraps to 0. The modulo also brings an index left from a longer
    // list back into range.
    balancedId = (balancedId + 1) % static_cast<int>(balancedUrl.size());
    url = balancedUrl[static_cast<size_t>(balancedId)];
}

// Leaves the live front and the unanswered listeners in place.
void GameNetWorkManager::Reset() {
    url.clear();
    balancedUrl.clear();
    balancedId = 0;
    inFlight_.clear();
    replies_.clear();
}

}  // namespace GameNet
