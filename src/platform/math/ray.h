#pragma once
// A half-line: what ray casts follow and cameras shoot through screen points.
#include "platform/math/space.h"

namespace tl {

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};
};

}  // namespace tl
