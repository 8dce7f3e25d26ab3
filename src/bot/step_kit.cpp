#include "bot/step_kit.h"

#include <algorithm>
#include <cstdio>

#include "bot/player_hands.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace bot {

std::optional<tl::Vec3> whereIs(BotView& v, const Target& t) {
    if (t.path.empty()) return t.point;
    tl::GameObject* o = v.hands.find(t.path);
    if (!o) return std::nullopt;
    return o->transform().position() + t.point;
}

std::string describe(const Target& t) {
    const std::string xz = logText("(%.1f, %.1f)", t.point.x, t.point.z);
    if (t.path.empty()) return xz;
    return t.point.x == 0.f && t.point.z == 0.f ? t.path : t.path + " + " + xz;
}

void use(BotView& v, const Control& c, bool on) {
    if (!c.button.empty()) {
        if (on)
            v.hands.hold(c.button);
        else
            v.hands.letGo(c.button);
    } else if (!c.axis.empty()) {
        v.hands.setAxis(c.axis, on ? c.value : 0.f);
    }
}

tl::GameObject* shownObject(BotView& v, const std::string& path) {
    tl::GameObject* o = v.hands.find(path);
    return o && o->activeInHierarchy() ? o : nullptr;
}

void steerHook(BotView& v, const CraneOrder& crane, tl::Vec3 mast, tl::Vec3 hookAt, tl::Vec3 goal,
               float tolerance) {
    constexpr float kDegreesPerRadian = 57.2958f;
    const float radius = groundDistance(mast, hookAt);
    const float slew = radius > 0.5f ? headingError(hookAt - mast, mast, goal) : 0.f;
    const float run = groundDistance(mast, goal) - radius;
    const float slewTol = std::max(0.1f, tolerance / std::max(radius, 1.f) * kDegreesPerRadian);
    v.hands.drag(crane.slewSlider, leverValue(slew, slewTol, crane.slewClockwiseWithHigh));
    v.hands.drag(crane.trolleySlider, leverValue(run, tolerance, crane.extendWithHigh));
}

void leversNeutral(BotView& v, const CraneOrder& crane) {
    v.hands.drag(crane.slewSlider, 0.5f);
    v.hands.drag(crane.trolleySlider, 0.5f);
}

void SpeedGauge::look(tl::Vec3 position, tl::Vec3 forward, double dt) {
    if (primed && dt > 0.0) {
        const tl::Vec3 d = position - last;
        speed = static_cast<float>((d.x * forward.x + d.z * forward.z) / dt);
    }
    primed = true;
    last = position;
}

bool GoneCheck::gone(BotView& v, const std::string& path) {
    tl::GameObject* o = v.hands.find(path);
    if (!o) return found;
    found = true;
    return !o->activeInHierarchy();
}

std::string logText(const char* pattern, double a, double b) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

std::string errorMetres(float error) {
    return logText("error %.2f m", error);
}

}  // namespace bot
