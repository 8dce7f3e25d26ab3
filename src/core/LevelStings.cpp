/*
 * Plays the two end-of-level clips through a single audio source that Awake adds to the object.
 * Both play operations swap the clip on that shared source, so Awake must have run before either
 * is called.
 */
#include "core/LevelStings.h"

#include "platform/audio/audio.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

void LevelStings::describe(tl::ComponentType& type) {
    tl::TypeBuilder<LevelStings>(type)
        .field("completeClip", &LevelStings::completeClip)
        .field("failClip", &LevelStings::failClip)
        .field("volume", &LevelStings::volume)
        .operation("PlayComplete", &LevelStings::PlayComplete)
        .operation("PlayFail", &LevelStings::PlayFail);
}

void LevelStings::Awake() {
    source = gameObject().addComponent<tl::AudioSource>();
    // Copied once, so a later change to the field does not reach the source by itself.
    source->volume = volume;
}

void LevelStings::PlayComplete() {
    playClip(completeClip);
}

void LevelStings::PlayFail() {
    playClip(failClip);
}

void LevelStings::playClip(const std::string& clip) {
    source->clip = clip;
    source->play();
}

}  // namespace game
