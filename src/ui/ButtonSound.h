#pragma once
// The click of one button: put beside a Button, it plays its clip on every click the button
// takes. Buttons click only where a scene puts one, since some (the level select's) are
// meant to be silent.
#include <string>

#include "platform/scene/component.h"

namespace tl {
class AudioSource;
}

namespace game {

class ButtonSound : public tl::Component {
public:
    static constexpr const char* kTypeName = "ButtonSound";
    static void describe(tl::ComponentType& type);

    std::string clip = "click";
    float volume = 1.f;
    // Created on the component's own object when it comes to life.
    tl::AudioSource* source = nullptr;

    void Awake();
    void Play();
};

}  // namespace game
