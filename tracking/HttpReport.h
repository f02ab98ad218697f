#pragma once
// Fire-and-forget report posts to the game's own collectors. A report body is the
// report text in a small frame (Frame); it is posted on a network worker with no
// content type, and the reply is ignored: a failed report is lost, never retried.
#include <cstddef>
#include <span>
#include <string>

#include "engine/platform/Crypto.h"

namespace MorvikGames::Net {

class HttpReport {
public:
    // Texts from this length on get the long frame, which carries a length field.
    static constexpr std::size_t LongFrameFrom = 32764;
    static constexpr int DefaultTimeOut = 5000;

    std::string severUrl;  // endpoint; spelled as the collectors' clients name it
    int timeOut = DefaultTimeOut;

    // Short form: P, then four zero bytes. Long form: two zero bytes, the body's total
    // length (P + 8) as a 4-byte big-endian unsigned integer, P, two zero bytes.
    // Throws std::length_error for a text whose length does not fit the field.
    static engine::Bytes Frame(std::span<const std::uint8_t> payload);

    // Frames `payload` and posts it to `url`; returns at once. Until the player has
    // accepted the privacy terms in this run the post waits (up to
    // PrivacyConsent::MaxWaiting posts; more are dropped) and goes out on consent.
    // Failures while building or queuing are logged (information) and dropped.
    static void HttpPost(const std::string& url, std::span<const std::uint8_t> payload,
                         int timeOut);
    // HttpPost without the consent wait, for any thread: for callers that held their
    // reports back themselves until the consent.
    static void PostNow(const std::string& url, std::span<const std::uint8_t> payload, int timeOut);

    // True while the calling thread works for the report channel (building a report,
    // or a report's exchange on its worker). The error reporter ignores what is logged
    // then, so a failing report cannot report itself.
    static bool InReportChannel();

    // Marks the calling thread as working for the report channel while alive.
    class ChannelScope {
    public:
        ChannelScope();
        ~ChannelScope();
        ChannelScope(const ChannelScope&) = delete;
        ChannelScope& operator=(const ChannelScope&) = delete;
    };
};

}  // namespace MorvikGames::Net
