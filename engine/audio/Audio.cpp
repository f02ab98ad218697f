/*
 * Loads WAV clips, keeps them in a shared cache and plays them through one process-wide back end
 * that can be swapped. An AudioSource holds the voice id its last Play returned and passes it back
 * to the back end for volume, mute, stop and state queries. The null back end answers those
 * queries from clip length and the time handed in, so it needs no device. At shutdown the cached
 * clips have to go before the back end that made their native data.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Assembles the value byte by byte, so host byte order and alignment don't matter. The caller must
// make sure that i + 3 is inside b.
uint32_t Le32(const std::vector<unsigned char>& b, size_t i) {
    return uint32_t(b[i]) | (uint32_t(b[i + 1]) << 8) | (uint32_t(b[i + 2]) << 16) |
           (uint32_t(b[i + 3]) << 24);
}
uint16_t Le16(const std::vector<unsigned char>& b, size_t i) {
    return static_cast<uint16_t>(b[i] | (b[i + 1] << 8));
}

// Plays nothing; a voice is "playing" from its start until start + clip length.
class NullAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    // Ids count up from 1 and so never collide with -1, the value for no voice.
    VoiceId Play(const AudioClip& clip, bool loop, float, double now) override {
        VoiceId id = next_++;
        voices_[id] = {now, clip.length(), loop};
        return id;
    }
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void SetVolume(VoiceId, float) override {}
    bool IsPlaying(VoiceId voice, double now) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return false;
        // A voice that ran out stays in the map and merely reports false here; Stop or StopAll
        // removes it.
        return it->second.loop || now < it->second.start + it->second.length;
    }
    void StopAll() override { voices_.clear(); }

private:
    struct Voice {
        double start;
        float length;
        bool loop;
    };
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

// The function-local static is built on first use, so a back end exists even when nobody has
// chosen one.
std::unique_ptr<AudioBackend>& BackendSlot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}

// The transparent comparator lets a string_view be looked up without building a string. A null
// entry records a path that failed to load.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& ClipCache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

}  // namespace

void ReleaseNativeClip(void* native);  // SdlAudioBackend.cpp
std::unique_ptr<AudioBackend> MakeSdlAudioBackend();

// Walks the RIFF chunks until the data chunk, skipping unknown ones. The fmt chunk has to come
// first, since length can't be computed without its rate and block size. The outputs are written
// only on success.
bool ReadWavInfo(const std::vector<unsigned char>& b, float& length, int& frequency,
                 int& channels) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return false;
    size_t pos = 12;
    uint16_t format = 0, chans = 0, bits = 0;
    uint32_t rate = 0, blockAlign = 0;
    bool haveFmt = false;
    while (pos + 8 <= b.size()) {
        std::string id(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos) + 4);
        uint32_t size = Le32(b, pos + 4);
        size_t body = pos + 8;
        if (id == "fmt " && body + 16 <= b.size()) {
            format = Le16(b, body);
            chans = Le16(b, body + 2);
            rate = Le32(b, body + 4);
            blockAlign = Le16(b, body + 12);
            bits = Le16(b, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt || rate == 0 || blockAlign == 0 || chans == 0 || bits == 0) return false;
            if (format != 1 && format != 3 && format != 0xFFFE) return false;  // PCM / float
            // A truncated file plays what it holds.
            uint64_t dataBytes = std::min<uint64_t>(size, b.size() - body);
            // Whole frames divided by the rate: 352800 bytes at 4 bytes per frame are 88200
            // frames, which at 44100 Hz last 2 seconds. The integer division drops an incomplete
            // last frame.
            length = static_cast<float>(static_cast<double>(dataBytes / blockAlign) / rate);
            frequency = static_cast<int>(rate);
            channels = chans;
            return true;
        }
        // RIFF pads chunks to even sizes, so a 5-byte body is followed by one filler byte; without
        // the extra step every later chunk id would be read one byte off.
        pos = body + size + (size & 1);
    }
    return false;
}

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds) {}

AudioClip::~AudioClip() {
    if (native) ReleaseNativeClip(native);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    auto& cache = ClipCache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    auto bytes = Resources::LoadBytes(resourcePath);
    std::string path(resourcePath);
    if (!bytes) {
        Log::Warning("Audio: clip \"" + path + "\" not found");
    } else {
        float length = 0;
        int freq = 0, chans = 0;
        if (ReadWavInfo(*bytes, length, freq, chans)) {
            auto slash = path.find_last_of('/');
            clip = std::make_shared<AudioClip>(
                slash == std::string::npos ? path : path.substr(slash + 1), length);
            clip->frequency_ = freq;
            clip->channels_ = chans;
            clip->bytes_ = std::move(*bytes);
        } else {
            Log::Warning("Audio: \"" + path + "\" is not a PCM WAV file");
        }
    }
    // Failures are cached too, so a missing or unreadable file is read and warned about once,
    // until the cache is cleared.
    cache.emplace(path, clip);
    return clip;
}

void AudioClip::ClearCache() {
    ClipCache().clear();
}

AudioBackend& Audio::Backend() {
    return *BackendSlot();
}

// Silences the old back end before replacing it. A null argument installs the null back end, so
// Backend() can always dereference the slot.
void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (BackendSlot()) BackendSlot()->StopAll();
    BackendSlot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void Audio::UseNull() {
    SetBackend(nullptr);
}

bool Audio::UseSdl() {
    auto backend = MakeSdlAudioBackend();
    // Returning before SetBackend leaves the current back end and its voices untouched.
    if (!backend) {
        Log::Warning("Audio: no sound device, sounds are silent");
        return false;
    }
    SetBackend(std::move(backend));
    Log::Info("Audio: sound device open");
    return true;
}

void Audio::Shutdown() {
    // Chunks belong to the device; drop the clips first so they free before it closes.
    BackendSlot()->StopAll();
    ClipCache().clear();
    SetBackend(nullptr);
}

// ---- AudioSource ------------------------------------------------------------------

void AudioSource::Awake() {
    // Runs once at wake-up, so clip and playOnAwake must be set before then to have an effect.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    // Without a voice only the field changes, and the next Play picks it up. While muted the back
    // end keeps getting 0, and volume_ remembers the level that unmuting restores.
    if (voice_ >= 0) Audio::Backend().SetVolume(voice_, mute_ ? 0 : volume_);
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    if (voice_ >= 0) Audio::Backend().SetVolume(voice_, mute_ ? 0 : volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    // Ends the previous voice first; otherwise its id would be overwritten and the old sound could
    // no longer be stopped from here.
    Stop();
    double now = world().time().unscaledTime;
    voice_ = Audio::Backend().Play(*clip, loop, mute_ ? 0 : volume_, now);
    startedAt_ = now;
}

void AudioSource::Stop() {
    if (voice_ >= 0) Audio::Backend().Stop(voice_);
    voice_ = -1;
}

bool AudioSource::isPlaying() const {
    // voice_ keeps its id after a clip ends by itself, so the back end has to be asked as well.
    return voice_ >= 0 && Audio::Backend().IsPlaying(voice_, world().time().unscaledTime);
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    float t = static_cast<float>(world().time().unscaledTime - startedAt_);
    // Wraps to the position within the current pass: 5 seconds into a looping 2-second clip gives
    // 1. The length test avoids a modulo by zero, which would yield NaN.
    if (loop && clip && clip->length() > 0) t = std::fmod(t, clip->length());
    return t;
}

}  // namespace engine
