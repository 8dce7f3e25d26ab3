#include "platform/desktop/audio_mixer.h"

#include <algorithm>

namespace tl {

void AudioMixer::play(const void* owner, const AudioClip& clip, float volume, bool loop) {
    if (clip.frames() == 0) return;
    Voice* chosen = nullptr;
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
            return v.loop ? v.clip->frames() * 2 : v.clip->frames() - v.position;
        };
        chosen =
            &*std::min_element(voices_.begin(), voices_.end(),
                               [&](const Voice& a, const Voice& b) { return left(a) < left(b); });
    }
    *chosen = Voice{owner, &clip, 0, std::clamp(volume, 0.f, 1.f), loop};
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
    std::fill(out, out + frames * 2, 0.f);
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        const std::vector<float>& s = v.clip->samples;
        const std::size_t length = v.clip->frames();
        const float gain = v.volume * (v.loop ? music_ : effects_);
        for (std::size_t f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) {
                    v = Voice{};
                    break;
                }
                v.position = 0;
            }
            out[f * 2] += s[v.position * 2] * gain;
            out[f * 2 + 1] += s[v.position * 2 + 1] * gain;
            ++v.position;
        }
    }
    // Many loud voices together: clip instead of wrapping around.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace tl
