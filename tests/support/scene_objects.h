#pragma once
// Scene objects several tests place as they are: to be put in a scene's object list.
#include <string>

namespace testing_support {

// The worker on foot at z = -20 (kinematic, so only the test moves it) with a hand to carry in.
inline const std::string kWorkerObject = R"(
  - name: Worker
    tag: HumanPlayer
    position: [0, 0, -20]
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: CapsuleCollider, radius: 0.3, height: 1.8, center: [0, 0.9, 0]}
      - type: Animator
      - type: HumanController
    children:
      - {name: Hand, position: [0.3, 1, 0]}
)";

// A machine's grapple at the origin on a kinematic arm, with its fingers' animator.
inline const std::string kGrappleArmObject = R"(
  - name: Arm
    components:
      - {type: RigidBody, isKinematic: true}
    children:
      - name: Grapple
        components:
          - {type: BoxCollider, isTrigger: true, size: [1, 1, 1]}
          - {type: ExcavatorHand, HandFinger: /Arm/Fingers}
      - name: Fingers
        components:
          - {type: Animator, enabled: false}
)";

}  // namespace testing_support
