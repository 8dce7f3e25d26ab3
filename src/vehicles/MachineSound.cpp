/*
 * Polls a vehicle and a list of joints once per frame and turns what it finds into two looping
 * sounds. Awake creates a source only when there is something for it to follow, and Update uses
 * the two source pointers as switches for the two paths. The engine path maps speed to pitch,
 * while the hydraulic path compares joint poses with stored ones and feeds a timer that chooses
 * between play and stop. The stored poses match the joint list index for index, so the list must
 * not grow after Awake.
 */
#include "vehicles/MachineSound.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"

namespace game {

namespace {
// Poses written by code are exact; a hair of drift from elsewhere is not a move.
constexpr float kMoved = 1e-5f;

bool differs(tl::Vec3 a, tl::Vec3 b) {
    return std::abs(a.x - b.x) > kMoved || std::abs(a.y - b.y) > kMoved ||
           std::abs(a.z - b.z) > kMoved;
}
// For a small turn from identity, x, y and z change by about half the angle in radians, so a turn
// has to exceed roughly 0.00002 rad to count.
bool differs(tl::Quat a, tl::Quat b) {
    return std::abs(a.w - b.w) > kMoved ||
           differs(tl::Vec3{a.x, a.y, a.z}, tl::Vec3{b.x, b.y, b.z});
}

tl::AudioSource* loopOn(tl::GameObject& o, const std::string& clip, float volume) {
    tl::AudioSource* s = o.addComponent<tl::AudioSource>();
    s->clip = clip;
    s->volume = volume;
    s->loop = true;
    return s;
}
}  // namespace

void MachineSound::describe(tl::ComponentType& type) {
    tl::TypeBuilder<MachineSound>(type)
        .field("engineClip", &MachineSound::engineClip)
        .field("hydraulicClip", &MachineSound::hydraulicClip)
        .field("engineVolume", &MachineSound::engineVolume)
        .field("hydraulicVolume", &MachineSound::hydraulicVolume)
        .field("idlePitch", &MachineSound::idlePitch)
        .field("topPitch", &MachineSound::topPitch)
        .field("topPitchSpeed", &MachineSound::topPitchSpeed)
        .field("joints", &MachineSound::joints)
        .field("hydraulicHold", &MachineSound::hydraulicHold);
}

void MachineSound::Awake() {
    vehicle_ = gameObject().getComponent<tl::VehicleController>();
    if (vehicle_) engineSound = loopOn(gameObject(), engineClip, engineVolume);
    if (!joints.empty()) hydraulicSound = loopOn(gameObject(), hydraulicClip, hydraulicVolume);
    lastPoses_.reserve(joints.size());
    for (tl::Transform* j : joints) {
        assert(j && "a machine's sound names its joints");
        // Storing the starting pose keeps the first Update from seeing a move. With sinceMove_
        // starting at 1e9, the hydraulic loop stays silent until a joint really changes.
        lastPoses_.push_back({j->localPosition(), j->localRotation()});
    }
}

void MachineSound::Update() {
    if (engineSound) updateEngine();
    if (hydraulicSound) updateHydraulics();
}

// Needs no null check on vehicle_, because engineSound is created only when a vehicle was found.
void MachineSound::updateEngine() {
    const bool running =
        vehicle_->isActiveAndEnabled() && (vehicle_->canControl || vehicle_->aiDriven);
    if (!running) {
        engineSound->stop();
        return;
    }
    const float top = topPitchSpeed > 0.f ? topPitchSpeed : vehicle_->maxSpeed;
    // The share ignores direction and is capped at 1. With a top of 10, a speed of -5 gives 0.5,
    // so the default pitches yield 0.8 + 0.8 * 0.5 = 1.2. A top of 0 skips the division and leaves
    // the idle pitch.
    const float share = top > 0.f ? std::min(std::abs(vehicle_->forwardSpeed()) / top, 1.f) : 0.f;
    engineSound->setPitch(idlePitch + (topPitch - idlePitch) * share);
    if (!engineSound->isPlaying()) engineSound->play();
}

bool MachineSound::jointsMoved() {
    bool moved = false;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const tl::Vec3 p = joints[i]->localPosition();
        const tl::Quat r = joints[i]->localRotation();
        // There is no early exit, since a later joint left with an old pose would report its move
        // again next frame. A pose is stored only when it differs, so slow drift adds up: 0.4e-5
        // per frame is noticed on the third frame.
        if (differs(p, lastPoses_[i].position) || differs(r, lastPoses_[i].rotation)) {
            moved = true;
            lastPoses_[i] = {p, r};
        }
    }
    return moved;
}

void MachineSound::updateHydraulics() {
    if (jointsMoved())
        sinceMove_ = 0.0;
    else
        sinceMove_ += tl::engine().clock().unscaledDeltaTime();
    // With the default hold of 0.1 and frames of 0.04 s, the loop survives two still frames (0.04,
    // 0.08) and stops on the third (0.12).
    if (sinceMove_ <= hydraulicHold) {
        if (!hydraulicSound->isPlaying()) hydraulicSound->play();
    } else {
        hydraulicSound->stop();
    }
}

}  // namespace game
