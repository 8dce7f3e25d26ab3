/*
 * Turns a pointer press into a walk destination for the detectors derived from this class. The
 * flags reached and isWalk form a handshake: an accepted tap sets isWalk and clears reached, and
 * Update then takes no new destination until other code sets reached again.
 */
#include "vehicles/TapDetector.h"

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/widgets.h"
#include "vehicles/DetectTouch.h"
#include "vehicles/touchScript.h"

namespace game {

void TapDetector::Start() {
    reached = true;
    isWalk = false;
}

void TapDetector::Update() {
    const tl::Input& input = tl::engine().input();
    // A press on a button (closing the briefing, say) is not a tap on the ground behind it.
    if (!input.pointerPressed() || input.pointerPressOnUi()) return;
    const tl::Camera* camera = tl::Camera::main();
    if (!camera) return;
    // Trigger volumes are invisible: a tap goes through them to what the player sees.
    tl::RaycastOptions options;
    options.hitTriggers = false;
    tl::RaycastHit hit;
    const tl::Ray ray = camera->screenPointToRay(input.pointerPosition());
    if (!tl::physics().raycast(ray.origin, ray.direction, hit, tl::kUnlimited, options)) return;
    // Written before the layer test, so the text also changes for taps that are then refused.
    if (any) any->text = "Raycast hitted";
    // Only the hit returned by the ray is tested: walkable ground behind a solid on another layer
    // is not reached.
    if (hit.gameObject().layer() != kWalkableLayer || !reached) return;
    if (particles) {
        particles->transform().setPosition(hit.point);
        positionTogo = particles->transform().position();
    } else {
        positionTogo = hit.point;
    }
    isWalk = true;
    reached = false;
}

// Defined here and not in the header, so the describe functions that instantiate it have to sit in
// this file too.
template <class T>
void TapDetector::describeDetector(tl::ComponentType& type) {
    tl::TypeBuilder<T>(type)
        .field("particles", &T::particles)
        .field("positionTogo", &T::positionTogo)
        .field("reached", &T::reached)
        .field("any", &T::any)
        .field("isWalk", &T::isWalk);
}

void DetectTouch::describe(tl::ComponentType& type) {
    describeDetector<DetectTouch>(type);
}

void touchScript::describe(tl::ComponentType& type) {
    describeDetector<touchScript>(type);
}

}  // namespace game
