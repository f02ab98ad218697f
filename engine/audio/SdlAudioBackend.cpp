/*
 * Plays clips through SDL_mixer. The first play of a clip decodes its WAV bytes into a chunk that
 * the clip then keeps, and each play takes a free mixer channel. Callers get voice ids rather than
 * channel numbers, because the mixer reuses channels; a generation count per channel tells whether
 * a voice still owns its channel. The factory opens the device and the destructor closes it.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {

void ReleaseNativeClip(void* native) {
    // Mix_QuerySpec returns 0 once the device is closed. A clip that outlives the back end, for
    // example one still held by a player, then skips the free call.
    if (native && Mix_QuerySpec(nullptr, nullptr, nullptr))
        Mix_FreeChunk(static_cast<Mix_Chunk*>(native));
}

class SdlAudioBackend final : public AudioBackend {
public:
    ~SdlAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* Name() const override { return "sdl"; }

    VoiceId Play(const AudioClip& clip, bool loop, float volume, double) override {
        // The clip is logically unchanged: native is only a cache of its decoded form, filled here
        // on first use.
        auto& mutableClip = const_cast<AudioClip&>(clip);
        if (!mutableClip.native) {
            SDL_RWops* rw = SDL_RWFromConstMem(clip.wavBytes().data(),
                                               static_cast<int>(clip.wavBytes().size()));
            // The argument 1 makes the mixer close rw itself, on failure as well.
            mutableClip.native = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!mutableClip.native) {
                Log::Warning("Audio: cannot decode \"" + clip.name() + "\": " + Mix_GetError());
                return -1;
            }
        }
        auto* chunk = static_cast<Mix_Chunk*>(mutableClip.native);
        // Channel -1 asks for the first free one. The loop argument counts repeats, so 0 plays
        // once and -1 repeats without end.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every channel busy: add more rather than drop the sound.
            int n = Mix_AllocateChannels(-1);
            Mix_AllocateChannels(n + 16);
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) return -1;
        // Channel volume outlasts a sound, so it is set on each play. The 0..1 range maps to
        // 0..128, making 0.5 come out as 64.
        Mix_Volume(channel,
                   static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        VoiceId id = next_++;
        if (static_cast<size_t>(channel) >= generation_.size())
            generation_.resize(static_cast<size_t>(channel) + 1);
        // Raising the count disowns the channel's earlier voice. If voice 1 got generation 1 on
        // channel 3 and a later sound made it 2, stopping voice 1 no longer halts that sound.
        voices_[id] = {channel, chunk, ++generation_[static_cast<size_t>(channel)]};
        return id;
    }

    void Stop(VoiceId voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        // Only the map entry goes when the channel has moved on to another sound.
        if (Owns(it->second)) Mix_HaltChannel(it->second.channel);
        voices_.erase(it);
    }

    void SetVolume(VoiceId voice, float volume) override {
        auto it = voices_.find(voice);
        if (it != voices_.end() && Owns(it->second))
            Mix_Volume(
                it->second.channel,
                static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }

    bool IsPlaying(VoiceId voice, double) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && Owns(it->second);
    }

    void StopAll() override {
        Mix_HaltChannel(-1);
        voices_.clear();
    }

private:
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
        unsigned generation;  // which play on this channel the voice was
    };
    // A channel may have been reused by a later sound after this one ended.
    bool Owns(const Voice& v) const {
        // The generation is compared first, as two plays of one clip share the same chunk and the
        // chunk test alone couldn't tell them apart.
        return generation_[static_cast<size_t>(v.channel)] == v.generation &&
               Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk;
    }
    std::vector<unsigned> generation_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

std::unique_ptr<AudioBackend> MakeSdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: ") + Mix_GetError());
        // Balances the successful init above; no back end object exists yet whose destructor would
        // do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Starting size of the channel pool; Play adds 16 more whenever all are busy.
    Mix_AllocateChannels(32);
    return std::make_unique<SdlAudioBackend>();
}

}  // namespace engine
