/*
 * Adds the engine's own component types to the registry it is given, one add call for each type.
 * The Engine constructor runs it right after creating the registry and before building the scene
 * manager, which receives the same registry. It keeps no state of its own.
 */
#include "platform/engine_components.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/camera/camera.h"
#include "platform/packages/camera_rig.h"
#include "platform/packages/minimap.h"
#include "platform/packages/path_follower.h"
#include "platform/packages/touch_controls.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/physics/ball_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/back_key.h"
#include "platform/ui/widgets.h"

namespace tl {

// A new engine component type needs its own add call here, along with the include that defines it,
// since add is instantiated with the complete type.
void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Button>();
    registry.add<BackKey>();
    registry.add<Label>();
    registry.add<Image>();
    registry.add<RawImage>();
    registry.add<Slider>();
    registry.add<CanvasGroup>();
    registry.add<AudioSource>();
    registry.add<RigidBody>();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<BallJoint>();
    registry.add<Camera>();
    registry.add<Animator>();
    registry.add<VehicleController>();
    registry.add<VehicleWheel>();
    registry.add<Minimap>();
    registry.add<PathFollower>();
    registry.add<CameraRig>();
    registry.add<TouchButton>();
    registry.add<TouchStick>();
}

}  // namespace tl
