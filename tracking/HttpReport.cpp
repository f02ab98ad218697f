/*
 * Wraps a report text in its frame and sends it over a serial lane for its endpoint. HttpPost
 * calls PostNow at once or parks a copy of the payload until the consent; PostNow builds the
 * request and queues it, and the lane's job starts it. A per-thread depth counter marks both the
 * building and the exchange as report work.
 */
#include "tracking/HttpReport.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "support/net/ByteBuffer.h"
#include "support/net/HTTPRequest.h"
#include "support/net/RequestLane.h"
#include "tracking/PrivacyConsent.h"

namespace MorvikGames::Net {
namespace {

// A count rather than a flag, so that the end of a nested scope does not clear the mark of the
// outer one.
thread_local int channelDepth = 0;

}  // namespace

HttpReport::ChannelScope::ChannelScope() {
    ++channelDepth;
}
HttpReport::ChannelScope::~ChannelScope() {
    --channelDepth;
}

bool HttpReport::InReportChannel() {
    return channelDepth > 0;
}

engine::Bytes HttpReport::Frame(std::span<const std::uint8_t> payload) {
    const std::size_t length = payload.size();
    if (length < LongFrameFrom) {
        // Only the payload is put, so the last four bytes keep the zeros `body` was made with: 10
        // payload bytes give a body of 14.
        ByteBuffer buffer(static_cast<int>(length + 4));
        buffer.Put(payload);
        buffer.Flip();
        engine::Bytes body(length + 4, 0);
        buffer.Get(body);
        return body;
    }
    // The total must fit both the 32-bit length field and the int size ByteBuffer takes.
    if (length > std::numeric_limits<std::uint32_t>::max() - 8 ||
        length > static_cast<std::size_t>(std::numeric_limits<int>::max() - 8))
        throw std::length_error("report text of " + std::to_string(length) + " bytes is too long");
    const auto total = static_cast<std::uint32_t>(length + 8);
    ByteBuffer buffer(static_cast<int>(total));
    buffer.PutShort(0);
    // High half first: 32764 payload bytes give a total of 32772 (0x8004), written as 0x0000 and
    // then 0x8004.
    buffer.PutShort(static_cast<std::int16_t>(static_cast<std::uint16_t>(total >> 16)));
    buffer.PutShort(static_cast<std::int16_t>(static_cast<std::uint16_t>(total & 0xFFFF)));
    buffer.Put(payload);
    buffer.Flip();
    engine::Bytes body(total, 0);
    buffer.Get(body);
    return body;
}

void HttpReport::HttpPost(const std::string& url, std::span<const std::uint8_t> payload,
                          int timeOut) {
    // Every report carries device ids: none leaves before the player's consent.
    if (Tracking::PrivacyConsent::Given()) {
        PostNow(url, payload, timeOut);
        return;
    }
    // The span may not outlive this call, so the waiting post owns a copy of the bytes.
    auto held = std::make_shared<engine::Bytes>(payload.begin(), payload.end());
    if (!Tracking::PrivacyConsent::WhenGiven(
            [url, held, timeOut] { PostNow(url, *held, timeOut); }))
        engine::Log::Info("report not sent: too many reports wait for the privacy consent");
}

namespace {
// One serial lane per endpoint; endpoints are a handful of configured addresses.
RequestLane& Lane(const std::string& url) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<RequestLane>> lanes;
    // Guards lookup and creation only. Lanes are not removed from the map, so the returned
    // reference stays valid after the lock is released.
    std::lock_guard guard(lock);
    auto& lane = lanes[url];
    if (!lane) lane = std::make_unique<RequestLane>();
    return *lane;
}
}  // namespace

void HttpReport::PostNow(const std::string& url, std::span<const std::uint8_t> payload,
                         int timeOut) {
    // Declared outside the try block, so the message logged in the handler also counts as report
    // work.
    ChannelScope scope;
    try {
        auto request =
            std::make_shared<HTTPRequest>(url, "POST", timeOut, [](const HTTPResponse&) {});
        request->postBytes = Frame(payload);
        // Reports to one endpoint go out one at a time, in the order they were raised,
        // so the collector receives a player's records in play order.
        Lane(url).Post(request, [request] {
            // The depth is per thread; the poster's scope does not cover the worker.
            ChannelScope workerScope;
            request->Start();
        });
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("report not sent: ") + e.what());
    }
}

}  // namespace MorvikGames::Net
