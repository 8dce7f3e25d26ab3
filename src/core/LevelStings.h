#pragma once
// The short tunes that end a level: one when it is won, one when it is lost. Beside the
// GameManager, which plays them as it ends the level.
#include <string>

#include "platform/scene/component.h"

namespace tl {
class AudioSource;
}

namespace game {

class LevelStings : public tl::Component {
public:
    static constexpr const char* kTypeName = "LevelStings";
    static void describe(tl::ComponentType& type);

    std::string completeClip = "complete";
    std::string failClip = "fail";
    float volume = 1.f;
    // Created on the component's own object when it comes to life.
    tl::AudioSource* source = nullptr;

    void Awake();
    void PlayComplete();
    void PlayFail();

private:
    void playClip(const std::string& clip);
};

}  // namespace game
