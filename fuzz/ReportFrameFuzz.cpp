// The report frame around error and event texts (which quote whatever was logged,
// server replies included): a collector must be able to take the text back out of
// either form, byte for byte, on both sides of the long-form threshold.
#include <cstdint>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "tracking/HttpReport.h"

using MorvikGames::Net::HttpReport;

namespace {

// The text inside `frame`, read the way a collector reads it.
std::vector<std::uint8_t> Unframe(const std::vector<std::uint8_t>& frame) {
    FUZZ_CHECK(frame.size() >= 4);
    const bool longForm =
        frame.size() >= HttpReport::LongFrameFrom + 8 && frame[0] == 0 && frame[1] == 0;
    if (!longForm) {
        for (size_t i = frame.size() - 4; i < frame.size(); ++i) FUZZ_CHECK(frame[i] == 0);
        return {frame.begin(), frame.end() - 4};
    }
    const std::uint32_t total = std::uint32_t{frame[2]} << 24 | std::uint32_t{frame[3]} << 16 |
                                std::uint32_t{frame[4]} << 8 | std::uint32_t{frame[5]};
    FUZZ_CHECK(total == frame.size());
    FUZZ_CHECK(frame[total - 2] == 0 && frame[total - 1] == 0);
    return {frame.begin() + 6, frame.end() - 2};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size < 1) return 0;
    std::vector<std::uint8_t> text(data + 1, data + size);
    // The first byte may stretch the text (repeating it) to just below, at or above
    // the length where the long form starts.
    if (data[0] & 0x80 && !text.empty()) {
        const size_t want = HttpReport::LongFrameFrom - 3 + (data[0] & 0x07);
        for (size_t i = 0; text.size() < want; ++i) text.push_back(text[i]);
        text.resize(want);
    }
    const std::vector<std::uint8_t> frame = HttpReport::Frame(text);
    const bool longForm = text.size() >= HttpReport::LongFrameFrom;
    FUZZ_CHECK(frame.size() == text.size() + (longForm ? 8 : 4));
    FUZZ_CHECK(Unframe(frame) == text);
    return 0;
}
