#include "ui/ButtonSound.h"

#include <cassert>

#include "platform/audio/audio.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/widgets.h"

namespace game {

void ButtonSound::describe(tl::ComponentType& type) {
    tl::TypeBuilder<ButtonSound>(type)
        .field("clip", &ButtonSound::clip)
        .field("volume", &ButtonSound::volume)
        .operation("Play", &ButtonSound::Play);
}

void ButtonSound::Awake() {
    tl::Button* button = gameObject().getComponent<tl::Button>();
    assert(button && "a button sound sits beside its button");
    source = gameObject().addComponent<tl::AudioSource>();
    source->clip = clip;
    source->volume = volume;
    // The listener goes by the object, which the button shares: when this component is
    // removed alone, a click finds no sound instead of a freed one.
    tl::GameObject* object = &gameObject();
    button->onClick.addListener([object] {
        if (ButtonSound* sound = object->getComponent<ButtonSound>()) sound->Play();
    });
}

void ButtonSound::Play() {
    source->play();
}

}  // namespace game
