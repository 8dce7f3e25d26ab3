#pragma once
// The ad stand-ins' full-screen placeholder: while either SDK shows a full-screen ad it
// covers the game, a press on its close button closes the ad, and a press anywhere else on
// it is a click-through. The game's UI and the scene hear nothing until it is closed.
#include "platform/math/space.h"
#include "platform/scene/game_object.h"

namespace tl {

class Engine;
class AdStandIn;
struct ShownAd;

class AdOverlay {
public:
    // The close button, on the 1280x720 reference screen.
    static constexpr UiRect kCloseButton{1160.f, 24.f, 96.f, 56.f};

    explicit AdOverlay(Engine& engine) : engine_(engine) {}

    // On the desktop a person closes the ad; the stand-ins' self-closing is for headless runs.
    void keepAdsUntilClosed();
    // The full-screen ad on screen, or nullptr.
    const ShownAd* shown() const;
    // A press while an ad is up: handled (close or click-through) and true; false when no
    // ad is shown and the press belongs to the game.
    bool press(Vec2 point);
    // Escape closes the ad, as the close button does. True when an ad was closed.
    bool closeByKey();

private:
    AdStandIn* showing() const;
    Engine& engine_;
};

}  // namespace tl
