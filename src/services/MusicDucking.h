#pragma once
// Quietens the music on its object while a full-screen ad covers the game, and brings it
// back when the ad closes. The music itself goes on, so it resumes where it was.
#include "platform/scene/component.h"

namespace tl {
class AudioSource;
}

namespace game {

class MusicDucking : public tl::Component {
public:
    static constexpr const char* kTypeName = "MusicDucking";
    static void describe(tl::ComponentType& type);

    // The music's volume under an ad, as a share of its own.
    float duckedShare = 0.2f;

    void Awake();
    void Update();

private:
    tl::AudioSource* music_ = nullptr;
    float fullVolume_ = 1.f;
};

}  // namespace game
