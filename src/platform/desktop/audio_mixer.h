#pragma once
// Mixes the playing clips into the sound card's buffer. A fixed set of voices, so the sound
// thread never allocates; the owner locks around every call (the sound thread calls mix).
#include <array>
#include <cstddef>
#include <vector>

namespace tl {

// Interleaved stereo float samples at the mixer's rate.
struct AudioClip {
    std::vector<float> samples;
    std::size_t frames() const { return samples.size() / 2; }
};

class AudioMixer {
public:
    static constexpr int kVoices = 32;

    // Starts `clip` for `owner` (an id the caller chooses, such as the source's address);
    // a clip already playing for that owner starts again from the beginning. When every voice
    // is busy the one nearest its end gives way. The clip must outlive its voice.
    // `pitch` is the playback speed (1: as recorded).
    // `music` puts the voice under the music volume, else under the effects volume.
    void play(const void* owner, const AudioClip& clip, float volume, bool loop, float pitch = 1.f,
              bool music = false);
    // A playing owner's new volume and pitch; nothing when it plays nothing.
    void set(const void* owner, float volume, float pitch);
    void stop(const void* owner);
    void stopAll();
    int playingVoices() const;
    // The player's volumes, 0..1, of the music voices and of the others (effects).
    void setGroupVolumes(float music, float effects);
    // Adds nothing when no voice plays; writes `frames` stereo frames.
    void mix(float* out, std::size_t frames);

private:
    struct Voice {
        const void* owner = nullptr;
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in frames, between samples when the pitch is not 1
        float volume = 1.f;
        float pitch = 1.f;
        bool loop = false;
        bool music = false;
    };
    static float pitchOf(float pitch);
    std::array<Voice, kVoices> voices_{};
    float music_ = 1.f, effects_ = 1.f;
};

}  // namespace tl
