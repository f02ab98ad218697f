/*
 * Checks the WAV encoder and the sound synthesis separately. The header test reads encoded bytes
 * back at fixed offsets through two little-endian helpers, while the others judge the raw float
 * samples by loudness, length, repeatability and the join of the music loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tools/contentc/WavSynth.h"

namespace contentc {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned before its shift, because a value of 0x80 or more would
    // not fit a signed int when shifted by 24.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(WavSynthTest, WavHeaderDescribesMono16BitPcm) {
    // Four samples of two bytes make 8 bytes of data after the 44-byte header. The 2.0 is out of
    // range on purpose.
    const auto wav = EncodeWav({0.0f, 1.0f, -1.0f, 2.0f});
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first 8 bytes of the file: 52 - 8 = 44.
    EXPECT_EQ(U32(wav, 4), 36u + 8u);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U16(wav, 20), 1);  // PCM
    EXPECT_EQ(U16(wav, 22), 1);  // mono
    EXPECT_EQ(U32(wav, 24), 44100u);
    // Bytes per second: 44100 samples of 2 bytes in one channel.
    EXPECT_EQ(U32(wav, 28), 88200u);
    EXPECT_EQ(U16(wav, 34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(wav, 40), 8u);
    EXPECT_EQ(static_cast<std::int16_t>(U16(wav, 46)), 32767);
    // Full scale is symmetric, so -1.0 gives -32767 and not -32768.
    EXPECT_EQ(static_cast<std::int16_t>(U16(wav, 48)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(U16(wav, 50)), 32767);  // clipped
}

TEST(WavSynthTest, EverySoundIsAudibleBoundedAndRepeatable) {
    for (const std::string& name : SoundNames()) {
        const auto s = SynthesizeSound(name);
        ASSERT_FALSE(s.empty()) << name;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        // The samples must match exactly, so any randomness in a sound has to restart from the
        // same state on each call.
        EXPECT_EQ(s, SynthesizeSound(name)) << name;
        const double seconds = static_cast<double>(s.size()) / kSampleRate;
        if (name == "BGM_Game") {
            EXPECT_GE(seconds, 8.0);
            EXPECT_LE(seconds, 16.0);
        } else {
            EXPECT_LE(seconds, 2.0) << name;
        }
    }
    // An unknown name gives an empty clip, which is why the loop above treats an empty one as a
    // failure.
    EXPECT_TRUE(SynthesizeSound("nope").empty());
}

TEST(WavSynthTest, MusicLoopJoinsWithoutAJump) {
    const auto s = SynthesizeSound("BGM_Game");
    // The step across the loop point is no larger than the steps inside the clip.
    float largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largest);
}

}  // namespace
}  // namespace contentc
