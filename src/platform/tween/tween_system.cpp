/*
 * Runs timed changes of a transform's position, rotation or scale. The free functions at the end
 * find the tween system through the owner's world and add a tween; the returned id is then used to
 * adjust, query or kill it. Each advance() moves the live tweens on, taking the start value once
 * the delay has passed, then writing eased values until the duration is reached. Finished and
 * killed tweens are only marked dead, and advance() erases them after its loop.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace tl {

TweenId TweenSystem::add(TweenProperty property, Component* owner, Transform& target, Vec3 to,
                         double duration, int axis) {
    Tween t{};
    t.id = nextId_++;
    t.property = property;
    t.owner = owner;
    t.target = &target;
    t.axis = std::clamp(axis, 0, 2);
    t.toVec = to;
    // Converted for every property, though only the two rotation cases read it; the others use
    // toVec.
    t.toRot = fromEuler(to);
    t.duration = std::max(0.0, duration);
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

TweenSystem::Tween* TweenSystem::findLive(TweenId id) {
    for (Tween& t : tweens_)
        if (t.id == id && !t.dead) return &t;
    return nullptr;
}

void TweenSystem::setDelay(TweenId id, double seconds) {
    if (Tween* t = findLive(id)) t->delay = std::max(0.0, seconds);
}

void TweenSystem::setEase(TweenId id, Ease ease) {
    if (Tween* t = findLive(id)) t->ease = ease ? ease : easeOutQuad;
}

void TweenSystem::setOnComplete(TweenId id, std::function<void()> fn) {
    if (Tween* t = findLive(id)) t->onComplete = std::move(fn);
}

void TweenSystem::kill(TweenId id) {
    // Marking instead of erasing keeps indices valid when a completion callback kills tweens
    // during advance(). A killed tween never runs its own callback.
    if (Tween* t = findLive(id)) t->dead = true;
}

void TweenSystem::killOwnedBy(const Component* owner) {
    for (Tween& t : tweens_)
        if (t.owner == owner) t.dead = true;
}

void TweenSystem::killTargeting(const Transform* target) {
    // Tweens hold a raw pointer to their target, so this must run before a transform with live
    // tweens is destroyed.
    for (Tween& t : tweens_)
        if (t.target == target) t.dead = true;
}

bool TweenSystem::isRunning(TweenId id) const {
    for (const Tween& t : tweens_)
        if (t.id == id) return !t.dead;
    return false;
}

void TweenSystem::begin(Tween& t) {
    // The start value is read here, not in add(), so changes made to the target during the delay
    // are respected.
    t.begun = true;
    switch (t.property) {
        case TweenProperty::LocalPosition:
            t.fromVec = t.target->localPosition();
            break;
        case TweenProperty::LocalRotation:
            t.fromRot = t.target->localRotation();
            break;
        case TweenProperty::WorldRotation:
            t.fromRot = t.target->rotation();
            break;
        case TweenProperty::LocalScaleAxis:
            t.fromVec = t.target->localScale();
            break;
    }
}

void TweenSystem::apply(Tween& t, float p) {
    switch (t.property) {
        case TweenProperty::LocalPosition:
            // At full progress the stored goal is written directly, so no interpolation rounding
            // remains in the final value.
            t.target->setLocalPosition(p >= 1.f ? t.toVec : glm::mix(t.fromVec, t.toVec, p));
            break;
        case TweenProperty::LocalRotation:
            t.target->setLocalRotation(p >= 1.f ? t.toRot : slerpShortest(t.fromRot, t.toRot, p));
            break;
        case TweenProperty::WorldRotation:
            t.target->setRotation(p >= 1.f ? t.toRot : slerpShortest(t.fromRot, t.toRot, p));
            break;
        case TweenProperty::LocalScaleAxis: {
            // The current scale is read again so that only one axis changes, which lets tweens on
            // different axes of one target run together.
            Vec3 s = t.target->localScale();
            float from = t.fromVec[t.axis];
            float to = t.toVec[0];
            s[t.axis] = p >= 1.f ? to : from + (to - from) * p;
            t.target->setLocalScale(s);
            break;
        }
    }
}

void TweenSystem::advance(double dt) {
    // Tweens added by callbacks land beyond this count and first advance on the next call.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens_[i].dead) continue;
        Tween& t = tweens_[i];
        t.elapsed += dt;
        if (t.elapsed + 1e-9 < t.delay) continue;
        if (!t.begun) begin(t);
        double run = t.elapsed - t.delay;
        bool finished = run >= t.duration - 1e-9;
        // A zero duration counts as finished above, so it never reaches this division. With delay
        // 0.5, duration 2 and elapsed 1.0, run is 0.5 and progress 0.25, which easeOutQuad turns
        // into 0.4375.
        float progress = finished ? 1.f : static_cast<float>(run / t.duration);
        apply(t, finished ? 1.f : t.ease(progress));
        if (finished) {
            // Set before the callback, which therefore sees this tween as no longer running.
            t.dead = true;
            // The callback may start tweens and move the vector: take it out first.
            std::function<void()> done = std::move(t.onComplete);
            if (done) done();
        }
    }
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }),
        tweens_.end());
}

std::size_t TweenSystem::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

TweenRef tweenLocalMove(Component& owner, Transform& target, Vec3 to, double duration) {
    TweenSystem& s = owner.gameObject().world().tweens();
    return {s, s.add(TweenProperty::LocalPosition, &owner, target, to, duration)};
}

TweenRef tweenLocalRotate(Component& owner, Transform& target, Vec3 eulerTo, double duration) {
    TweenSystem& s = owner.gameObject().world().tweens();
    return {s, s.add(TweenProperty::LocalRotation, &owner, target, eulerTo, duration)};
}

TweenRef tweenWorldRotate(Component& owner, Transform& target, Vec3 eulerTo, double duration) {
    TweenSystem& s = owner.gameObject().world().tweens();
    return {s, s.add(TweenProperty::WorldRotation, &owner, target, eulerTo, duration)};
}

TweenRef tweenLocalScaleAxis(Component& owner, Transform& target, int axis, float to,
                             double duration) {
    TweenSystem& s = owner.gameObject().world().tweens();
    // The goal travels in the x component whichever axis is chosen, and apply() reads it from
    // there.
    return {s, s.add(TweenProperty::LocalScaleAxis, &owner, target, Vec3(to, 0.f, 0.f), duration,
                     axis)};
}

}  // namespace tl
