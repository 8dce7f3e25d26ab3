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
    totalTime -= static_cast<float>(tl::engine().clock().deltaTime());
    if (timerText) {
        // Halfway values go to the even neighbour (2.5 shows 2, -0.5 shows 0, never "-0").
        // A limit beyond any whole number a 64-bit integer holds is shown as the largest one.
        const long long seconds = std::llrint(std::clamp(totalTime, -1e18f, 1e18f));
        char digits[24];
        char* end = std::to_chars(digits, digits + sizeof digits, seconds).ptr;
        timerText->text.assign(digits, static_cast<std::size_t>(end - digits));  // short: no allocation
    }
    if (totalTime < 0.f && GameManager::Instance) GameManager::Instance->GameOver();
}

}  // namespace game
