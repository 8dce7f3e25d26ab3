/*
 * Each voice points at a caller's clip and carries a fractional read position, which mixing
 * advances by the pitch for each output frame. A null clip marks a free voice, and starting a
 * sound reuses the owner's voice, then a free one, then takes over a busy one. Voices are summed
 * into the buffer with their own volume times their group's, and the sum is clipped at the end.
 */
#include "platform/desktop/audio_mixer.h"

#include <algorithm>

namespace tl {

float AudioMixer::pitchOf(float pitch) {
    // Out of this range a clip is either silence-slow or a click.
    return std::clamp(pitch, 0.05f, 8.f);
}

void AudioMixer::play(const void* owner, const AudioClip& clip, float volume, bool loop,
                      float pitch, bool music) {
    // An empty clip is ignored before a voice is chosen, so whatever the owner was playing goes
    // on.
    if (clip.frames() == 0) return;
    Voice* chosen = nullptr;
    // Looking for the owner's voice before a free one keeps each owner to a single voice, which
    // set relies on to change the right sound.
    for (Voice& v : voices_)
        if (v.clip && v.owner == owner) chosen = &v;
    if (!chosen)
        for (Voice& v : voices_)
            if (!v.clip) {
                chosen = &v;
                break;
            }
    if (!chosen) {
        // Every voice busy: the one with the least left to play gives way (loops last).
        auto left = [](const Voice& v) {
            const double frames = static_cast<double>(v.clip->frames());
            return v.loop ? frames * 2 : frames - v.position;
        };
        chosen =
            &*std::min_element(voices_.begin(), voices_.end(),
                               [&](const Voice& a, const Voice& b) { return left(a) < left(b); });
    }
    *chosen = Voice{owner, &clip, 0.0, std::clamp(volume, 0.f, 1.f), pitchOf(pitch), loop, music};
}

// The position is left alone, so the sound carries on from where it is at the new speed.
void AudioMixer::set(const void* owner, float volume, float pitch) {
    for (Voice& v : voices_)
        if (v.clip && v.owner == owner) {
            v.volume = std::clamp(volume, 0.f, 1.f);
            v.pitch = pitchOf(pitch);
        }
}

void AudioMixer::stop(const void* owner) {
    for (Voice& v : voices_)
        if (v.owner == owner) v = Voice{};
}

void AudioMixer::stopAll() {
    voices_.fill(Voice{});
}

int AudioMixer::playingVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

void AudioMixer::setGroupVolumes(float music, float effects) {
    music_ = std::clamp(music, 0.f, 1.f);
    effects_ = std::clamp(effects, 0.f, 1.f);
}

void AudioMixer::mix(float* out, std::size_t frames) {
    // The voices add to the buffer, so it must start silent; two floats per frame, left then
    // right.
    std::fill(out, out + frames * 2, 0.f);
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        const std::vector<float>& s = v.clip->samples;
        const std::size_t length = v.clip->frames();
        const double end = static_cast<double>(length);
        // Read once per call, so a group volume change applies to voices already playing from the
        // next buffer.
        const float gain = v.volume * (v.music ? music_ : effects_);
        for (std::size_t f = 0; f < frames; ++f) {
            // Tested before reading, so a one-shot that ends exactly with the buffer keeps its
            // voice until the next call.
            if (v.position >= end) {
                if (!v.loop) {
                    v = Voice{};
                    break;
                }
                // Carries the overshoot into the next round to keep the loop in time: with 100
                // frames, position 100.5 becomes 0.5.
                v.position -= end;
                // One step can exceed a very short loop: with 3 frames at pitch 8, position 8
                // becomes 5, still past the end, so it restarts at 0.
                if (v.position >= end) v.position = 0.0;
            }
            // Linear between neighbouring frames; a loop's last frame leads into its first.
            const std::size_t at = static_cast<std::size_t>(v.position);
            const std::size_t next = at + 1 < length ? at + 1 : (v.loop ? 0 : at);
            // The fraction between the two frames: at position 10.25 the result is three quarters
            // of frame 10 and one quarter of frame 11.
            const float k = static_cast<float>(v.position - static_cast<double>(at));
            out[f * 2] += (s[at * 2] + (s[next * 2] - s[at * 2]) * k) * gain;
            out[f * 2 + 1] += (s[at * 2 + 1] + (s[next * 2 + 1] - s[at * 2 + 1]) * k) * gain;
            v.position += v.pitch;
        }
    }
    // Many loud voices together: clip instead of wrapping around.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace tl
