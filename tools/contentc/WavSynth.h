#pragma once
// Synthesised game sounds: 16-bit PCM mono WAV at 44.1 kHz. Every sound is a
// pure function of its name, so builds are byte-identical.
#include <cstdint>
#include <string>
#include <vector>

namespace contentc {

constexpr int kSampleRate = 44100;

// The sounds the game asks for: "ture", "false", "ReceiveGold", "finish", "red",
// "BGM_Game".
const std::vector<std::string>& SoundNames();

// Samples of the named sound in [-1, 1]; empty for an unknown name.
std::vector<float> SynthesizeSound(const std::string& name);

// A complete WAV file (RIFF header + data) of the samples, clipped to [-1, 1].
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples,
                                    int sampleRate = kSampleRate);

}  // namespace contentc
