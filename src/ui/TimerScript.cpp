#include "ui/TimerScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/GameManager.h"
#include "platform/engine.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"
#include "platform/ui/widgets.h"

namespace game {

void TimerScript::describe(tl::ComponentType& type) {
    tl::TypeBuilder<TimerScript>(type)
        .field("totalTime", &TimerScript::totalTime)
        .field("timerText", &TimerScript::timerText);
}

void TimerScript::Update() {
    // Counted in double: subtracting 1/60 from a float 18000 times drifts by two frames.
    // totalTime mirrors the count; a value written into it from outside takes over.
    if (totalTime != static_cast<float>(remaining_)) remaining_ = totalTime;
    remaining_ -= tl::engine().clock().deltaTime();
    totalTime = static_cast<float>(remaining_);
    if (timerText) {
        // Halfway values go to the even neighbour (2.5 shows 2, -0.5 shows 0, never "-0").
        // A limit beyond what a 64-bit integer holds shows as the largest one it does.
        const long long seconds = std::llrint(std::clamp(remaining_, -9e18, 9e18));
        char digits[24];
        char* end = std::to_chars(digits, digits + sizeof digits, seconds).ptr;
        timerText->text.assign(digits, static_cast<std::size_t>(end - digits));  // no allocation
    }
    if (remaining_ < 0.0 && GameManager::Instance) GameManager::Instance->GameOver();
}

}  // namespace game
