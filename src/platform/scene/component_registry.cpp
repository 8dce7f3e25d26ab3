/*
 * Makes the engine's own UI, audio and physics components available by name.
 */
#include "platform/scene/component_registry.h"

#include "platform/audio/audio.h"
#include "platform/physics/ball_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/widgets.h"

namespace tl {

// Each add stores a pointer to the type's single static description, so repeating the call on the
// same registry changes nothing.
void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Button>();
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
}

}  // namespace tl
