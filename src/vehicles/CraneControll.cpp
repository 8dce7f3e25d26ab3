#include "vehicles/CraneControll.h"

#include <cassert>

#include "platform/engine.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"
#include "platform/ui/widgets.h"

namespace game {

namespace {
constexpr float kNeutral = 0.5f;
}

void CraneControll::describe(tl::ComponentType& type) {
    tl::TypeBuilder<CraneControll>(type)
        .field("rotateArm", &CraneControll::rotateArm)
        .field("extenderArm", &CraneControll::extenderArm)
        .field("speedRote", &CraneControll::speedRote)
        .field("speedMove", &CraneControll::speedMove)
        .field("rotateSlider", &CraneControll::rotateSlider)
        .field("extendSlider", &CraneControll::extendSlider)
        .operation("Reset", &CraneControll::Reset);
}

void CraneControll::Awake() {
    assert(rotateArm && extenderArm && rotateSlider && extendSlider);
}

void CraneControll::Update() {
    const float t = static_cast<float>(tl::engine().clock().smoothDeltaTime());

    // The trolley. The limits are tested before the move; a trolley that has overshot one
    // end can still come back the other way, so it never gets stuck outside its travel.
    tl::Vec3 p = extenderArm->localPosition();
    if (extendSlider->value() > kNeutral && p.z <= kExtendLimit) {
        p.z += speedMove * t;
        extenderArm->setLocalPosition(p);
    }
    p = extenderArm->localPosition();
    if (extendSlider->value() < kNeutral && p.z >= kRetractLimit) {
        p.z -= speedMove * t;
        extenderArm->setLocalPosition(p);
    }

    // The jib: no limit either way.
    tl::Vec3 e = rotateArm->localEulerAngles();
    if (rotateSlider->value() > kNeutral) {
        e.y -= speedRote * t;
        rotateArm->setLocalEulerAngles(e);
    }
    e = rotateArm->localEulerAngles();
    if (rotateSlider->value() < kNeutral) {
        e.y += speedRote * t;
        rotateArm->setLocalEulerAngles(e);
    }
}

void CraneControll::Reset() {
    rotateSlider->setValue(kNeutral);
    extendSlider->setValue(kNeutral);
}

}  // namespace game
