/*
 * Tests sound without a sound device, in two parts. WAV files built in memory check how length,
 * rate and channel count are read from the header, and how clips are loaded and cached by resource
 * path. A fixture then plays a one-second clip on the null back end, where playing means that
 * world steps have not yet used up the clip's length.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine::test {

namespace {

// A PCM WAV of `frames` silent frames; `extraChunk` puts a LIST chunk before "data".
std::vector<unsigned char> MakeWav(int rate, int channels, int bits, int frames,
                                   bool extraChunk = false) {
    std::vector<unsigned char> b;
    // WAV numbers are little-endian: the lowest byte goes first, whatever the byte order of the
    // machine.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
    };
    // Bytes per frame across all channels: two channels of 16 bits make 4, so 11025 frames take
    // 44100 bytes.
    uint32_t block = static_cast<uint32_t>(channels * bits / 8);
    uint32_t data = block * static_cast<uint32_t>(frames);
    tag("RIFF");
    // The overall size stays zero, so the reader must work from the chunk sizes alone.
    put32(0);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate) * block);
    put16(static_cast<uint16_t>(block));
    put16(static_cast<uint16_t>(bits));
    if (extraChunk) {
        tag("LIST");
        // The size field says 3 but four bytes follow. A reader that skips only 3 lands one byte
        // early and misses the "data" tag.
        put32(3);  // odd size: padded to 4
        for (unsigned char c : {'a', 'b', 'c', '\0'}) b.push_back(c);
    }
    tag("data");
    put32(data);
    b.resize(b.size() + data, 0);
    return b;
}

}  // namespace

TEST(WavInfoTest, LengthFromTheHeader) {
    struct Case {
        int rate, channels, bits, frames;
        bool extra;
        float length;
    };
    // The length is frames divided by rate, whatever the channels and bits: 11025 / 22050 gives
    // 0.5 in the stereo case, which also has the extra chunk to skip.
    const Case cases[] = {{44100, 1, 16, 44100, false, 1.0f},
                          {22050, 2, 16, 11025, true, 0.5f},
                          {8000, 1, 8, 2000, false, 0.25f}};
    for (auto& c : cases) {
        float length = 0;
        int freq = 0, chans = 0;
        ASSERT_TRUE(ReadWavInfo(MakeWav(c.rate, c.channels, c.bits, c.frames, c.extra), length,
                                freq, chans));
        EXPECT_NEAR(length, c.length, 1e-6f);
        EXPECT_EQ(freq, c.rate);
        EXPECT_EQ(chans, c.channels);
    }
}

TEST(WavInfoTest, RejectsWhatIsNotWav) {
    float length;
    int freq, chans;
    std::vector<unsigned char> text{'h', 'e', 'l', 'l', 'o'};
    EXPECT_FALSE(ReadWavInfo(text, length, freq, chans));
    auto wav = MakeWav(44100, 1, 16, 100);
    // The RIFF header takes 12 bytes and the fmt chunk header 8, so only 10 of the 16 format bytes
    // remain.
    wav.resize(30);  // cut inside the fmt chunk
    EXPECT_FALSE(ReadWavInfo(wav, length, freq, chans));
    // A cut data chunk plays what is there.
    auto cut = MakeWav(1000, 1, 16, 1000);
    // The header still promises 2000 bytes, but 1000 are left. At 2 bytes per frame that is 500
    // frames, or half a second at 1000 Hz.
    cut.resize(cut.size() - 1000);
    ASSERT_TRUE(ReadWavInfo(cut, length, freq, chans));
    EXPECT_NEAR(length, 0.5f, 1e-6f);
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::SetCurrent(&world);
        // Selected before the source is created, so playback follows world time instead of a
        // device.
        Audio::UseNull();
        source = world.CreateGameObject("player")->AddComponent<AudioSource>();
        // This clip gets its length directly and needs no file.
        source->clip = std::make_shared<AudioClip>("ding", 1.0f);
    }
    World world;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, NullBackEndPlaysForTheClipLength) {
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    world.Advance(0.95f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.95f, 0.02f);
    world.Advance(0.1f);
    EXPECT_FALSE(source->isPlaying());

    source->Play();  // restarts from the beginning
    // Without a restart the position would reach 1.4 seconds and the clip would be over.
    world.Advance(0.5f);
    source->Play();
    world.Advance(0.9f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedOrDeactivated) {
    source->loop = true;
    source->Play();
    world.Advance(5);
    EXPECT_TRUE(source->isPlaying());
    // The position wraps at the clip length instead of growing to 5.
    EXPECT_LT(source->time(), 1.0f);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TimeScaleDoesNotStretchSound) {
    // Scaled time would reach only about 0.53 seconds below, and the clip would still be playing.
    world.time().timeScale = 0.5f;
    source->Play();
    world.Advance(1.05f);  // one real second: the clip is over even at half speed
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClipTest, LoadsWavFilesByResourcePath) {
    auto dir = std::filesystem::temp_directory_path() / "engine_audio_test";
    std::filesystem::create_directories(dir / "Sounds");
    auto wav = MakeWav(20000, 1, 16, 5000);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "Sounds" / "ture.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(dir / "Sounds" / "bad.wav") << "nope";
    Resources::SetRoot(dir);
    // Clips are cached by path for the whole process, so entries from elsewhere must go first.
    AudioClip::ClearCache();
    auto clip = AudioClip::Load("Sounds/ture");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "ture");
    EXPECT_NEAR(clip->length(), 0.25f, 1e-6f);
    // Compares pointers: the second load returns the same clip object.
    EXPECT_EQ(AudioClip::Load("Sounds/ture"), clip);
    // An unreadable file and a missing one both give null rather than an exception.
    EXPECT_EQ(AudioClip::Load("Sounds/bad"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/none"), nullptr);
    AudioClip::ClearCache();
    std::filesystem::remove_all(dir);
}

}  // namespace engine::test
