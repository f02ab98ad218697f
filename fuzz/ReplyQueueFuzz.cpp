// What every server client does with a reply before acting on it: the request link
// queues the body under its kind, in order, and reply records read their numbers with
// range checks. A number either reads into its field, never leaving a negative count
// or a non-finite amount, or the reply is refused and the field keeps its value.
#include <cmath>
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "fuzz/FuzzCheck.h"
#include "support/net/MessageBuffer.h"
#include "support/net/ReplyNumber.h"
#include "support/net/RequestLink.h"

using namespace MorvikGames::Net;

namespace {

template <class T>
void CheckNumber(const nlohmann::json& reply, const char* key, NumberRule rule) {
    constexpr T kBefore = T(7);
    T field = kBefore;
    try {
        ReadReplyNumber(reply, key, field, rule);
    } catch (const engine::JsonError&) {
        FUZZ_CHECK(field == kBefore);
        return;
    }
    if constexpr (std::is_floating_point_v<T>) FUZZ_CHECK(std::isfinite(field));
    if (rule == NumberRule::NonNegative) FUZZ_CHECK(field >= 0);
}

void CheckNumbers(const nlohmann::json& reply) {
    for (const char* key : {"count", "amount", "coins", "id"}) {
        for (NumberRule rule : {NumberRule::Any, NumberRule::NonNegative}) {
            CheckNumber<int>(reply, key, rule);
            CheckNumber<long long>(reply, key, rule);
            CheckNumber<unsigned>(reply, key, rule);
            CheckNumber<std::uint64_t>(reply, key, rule);
            CheckNumber<float>(reply, key, rule);
            CheckNumber<double>(reply, key, rule);
        }
    }
}

// Splits the input at newlines into bodies, queued under alternating kinds; empty
// bodies are not replies and leave no trace.
void CheckQueue(std::string_view input) {
    MessageBuffer buffer;
    std::deque<Message> expected;
    size_t start = 0;
    for (int n = 0; start <= input.size(); ++n) {
        const size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view body = input.substr(start, end - start);
        const std::string type = n % 2 ? "tips" : "reward";
        buffer.DecodeMsg(engine::Bytes(body.begin(), body.end()), type);
        if (!body.empty()) expected.push_back({type, engine::Bytes(body.begin(), body.end())});
        start = end + 1;
    }
    FUZZ_CHECK(buffer.Count() == expected.size());
    while (auto message = buffer.GetBufferedMessage()) {
        FUZZ_CHECK(!expected.empty());
        FUZZ_CHECK(message->Type == expected.front().Type);
        FUZZ_CHECK(message->Payload == expected.front().Payload);
        expected.pop_front();
    }
    FUZZ_CHECK(expected.empty() && !buffer.HasBufferedMessage());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    if (!reply.is_discarded()) CheckNumbers(reply);

    CheckQueue(text);

    const engine::Bytes payload(data, data + size);
    const engine::Bytes body = LinkBody(payload);
    FUZZ_CHECK(body.size() == size + kLinkTrailingZeroBytes);
    FUZZ_CHECK(std::equal(payload.begin(), payload.end(), body.begin()));
    for (size_t i = size; i < body.size(); ++i) FUZZ_CHECK(body[i] == 0);
    return 0;
}
