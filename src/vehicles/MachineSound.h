#pragma once
// A machine's working sounds: an engine loop while its vehicle can be driven, whose pitch
// rises with the forward speed, and a hydraulic loop while any of its named joints moves.
// Joints are watched, not asked: whatever turns or slides them (a joint controller, a
// slider, a tween), a change of their local pose is what starts the pumps.
#include <string>
#include <vector>

#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {
class AudioSource;
class Transform;
class VehicleController;
}  // namespace tl

namespace game {

class MachineSound : public tl::Component {
public:
    static constexpr const char* kTypeName = "MachineSound";
    static void describe(tl::ComponentType& type);

    std::string engineClip = "engine";
    std::string hydraulicClip = "hydraulic";
    float engineVolume = 0.6f;
    float hydraulicVolume = 0.5f;
    float idlePitch = 0.8f;
    float topPitch = 1.6f;
    // Forward speed (m/s, either way) at which the engine reaches topPitch; 0 takes the
    // vehicle's maxSpeed.
    float topPitchSpeed = 0.f;
    // Joint objects whose local position or rotation changing means the hydraulics work.
    std::vector<tl::Transform*> joints;
    // Unscaled seconds the hydraulic loop goes on after the last move: joints step on
    // physics steps, which some frames have none of.
    float hydraulicHold = 0.1f;

    // Created on the component's own object when it comes to life.
    tl::AudioSource* engineSound = nullptr;
    tl::AudioSource* hydraulicSound = nullptr;

    void Awake();
    void Update();

private:
    struct Pose {
        tl::Vec3 position;
        tl::Quat rotation;
    };
    void updateEngine();
    void updateHydraulics();
    bool jointsMoved();

    tl::VehicleController* vehicle_ = nullptr;  // the one on this object, if any
    std::vector<Pose> lastPoses_;
    double sinceMove_ = 1e9;
};

}  // namespace game
