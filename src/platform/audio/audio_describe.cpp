#include "platform/audio/audio.h"
#include "platform/scene/type_builder.h"

namespace tl {

void AudioSource::describe(ComponentType& type) {
    TypeBuilder<AudioSource>(type)
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("music", &AudioSource::music)
        // So a button can sound a clip from its scene, with no code.
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop);
}

}  // namespace tl
