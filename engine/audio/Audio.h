#pragma once
// Sound: clips, players (AudioSource components) and two back ends. The SDL2_mixer
// back end plays through the sound device; the null back end plays nothing but keeps
// each player's state against the world's unscaled clock, so "is it still playing"
// and "how long is the clip" behave the same in headless runs and tests.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Decoded sound data by resource path ("Sounds/ture" -> <content>/Sounds/ture.wav).
// The length is read from the WAV header, so it is known with either back end.
class AudioClip {
public:
    // Loaded once per path and shared; null (with a warning) when missing or not a
    // readable WAV file.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    static void ClearCache();

    // A clip of a given length and no data (tests).
    AudioClip(std::string name, float lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }  // file name without folders
    float length() const { return length_; }           // seconds
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::vector<unsigned char>& wavBytes() const { return bytes_; }

    // Back-end data (Mix_Chunk*), made on first play by the SDL back end.
    void* native = nullptr;

private:
    friend class SdlAudioBackend;
    std::string name_;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    std::vector<unsigned char> bytes_;
};

// Reads a RIFF/WAVE header: length in seconds, sample rate, channel count. False on
// anything that is not PCM WAV with fmt and data chunks.
bool ReadWavInfo(const std::vector<unsigned char>& bytes, float& length, int& frequency,
                 int& channels);

// A voice handle of a back end; -1 = none.
using VoiceId = int;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts the clip (looping forever when `loop`) at volume 0..1; returns the voice.
    virtual VoiceId Play(const AudioClip& clip, bool loop, float volume, double now) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // `now` = the world's unscaled time in seconds.
    virtual bool IsPlaying(VoiceId voice, double now) const = 0;
    virtual void StopAll() = 0;
};

class Audio {
public:
    // The back end players use. Defaults to the null back end.
    static AudioBackend& Backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static void UseNull();
    // Opens the sound device with SDL2_mixer; false (null back end stays) when there is
    // no device. Logged either way.
    static bool UseSdl();
    // Stops everything and releases the device (on exit).
    static void Shutdown();
};

// A sound player on a game object.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1
    bool mute() const { return mute_; }
    void SetMute(bool m);  // keeps playing silently

    // Starts the clip from its beginning (restarting if already playing). No clip: no-op.
    void Play();
    void Stop();
    // True from Play until the clip ends (never ends while looping) or Stop.
    bool isPlaying() const;
    // Seconds since Play on the world's unscaled clock (0 when not playing).
    float time() const;

    void Awake() override;
    void OnDisable() override;  // a deactivated player stops, like the engine's own

private:
    VoiceId voice_ = -1;
    double startedAt_ = 0;
    float volume_ = 1;
    bool mute_ = false;
};

}  // namespace engine
