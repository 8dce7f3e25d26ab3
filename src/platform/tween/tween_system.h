#pragma once
// Tweens: move one property of a transform from its value when the tween starts (after any
// delay) to a target over a duration in scaled seconds. At the end the property is set to
// exactly the target, then the completion callback runs, once. A tween dies with the
// component that started it and with its target object.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/space.h"
#include "platform/scene/destroy_listener.h"
#include "platform/tween/easing.h"

namespace tl {

class Component;
class Transform;

using TweenId = std::uint64_t;

enum class TweenProperty { LocalPosition, LocalRotation, WorldRotation, LocalScaleAxis };

class TweenSystem final : public DestroyListener {
public:
    TweenId add(TweenProperty property, Component* owner, Transform& target, Vec3 to,
                double duration, int axis = 0);
    void setDelay(TweenId id, double seconds);
    void setEase(TweenId id, Ease ease);
    void setOnComplete(TweenId id, std::function<void()> fn);
    void kill(TweenId id);
    void killOwnedBy(const Component* owner);
    void killTargeting(const Transform* target);
    bool isRunning(TweenId id) const;
    // The world destroying a tween's owner or target kills the tween.
    void componentDestroyed(const Component& c) override { killOwnedBy(&c); }
    void transformDestroyed(const Transform& t) override { killTargeting(&t); }

    void advance(double scaledSeconds);
    std::size_t liveCount() const;

private:
    struct Tween {
        TweenId id;
        TweenProperty property;
        Component* owner;
        Transform* target;
        int axis;
        Vec3 toVec;
        Quat toRot;
        Vec3 fromVec{0.f};
        Quat fromRot{1.f, 0.f, 0.f, 0.f};
        double duration;
        double delay = 0.0;
        double elapsed = 0.0;
        bool begun = false;
        bool dead = false;
        Ease ease = easeOutQuad;
        std::function<void()> onComplete;
    };
    Tween* findLive(TweenId id);
    void begin(Tween& t);
    void apply(Tween& t, float progress);

    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};

// The handle game code holds to shape a tween it just started.
class TweenRef {
public:
    TweenRef(TweenSystem& system, TweenId id) : system_(&system), id_(id) {}
    TweenRef& delay(double seconds) {
        system_->setDelay(id_, seconds);
        return *this;
    }
    TweenRef& ease(Ease e) {
        system_->setEase(id_, e);
        return *this;
    }
    TweenRef& onComplete(std::function<void()> fn) {
        system_->setOnComplete(id_, std::move(fn));
        return *this;
    }
    TweenId id() const { return id_; }

private:
    TweenSystem* system_;
    TweenId id_;
};

// Starting tweens; `owner` is the component they belong to.
TweenRef tweenLocalMove(Component& owner, Transform& target, Vec3 to, double duration);
TweenRef tweenLocalRotate(Component& owner, Transform& target, Vec3 eulerTo, double duration);
TweenRef tweenWorldRotate(Component& owner, Transform& target, Vec3 eulerTo, double duration);
// axis: 0 = x, 1 = y, 2 = z.
TweenRef tweenLocalScaleAxis(Component& owner, Transform& target, int axis, float to,
                             double duration);

}  // namespace tl
