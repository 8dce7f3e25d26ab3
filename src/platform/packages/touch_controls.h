#pragma once
// Touch controls: on-screen hold buttons and sticks in the UI model that publish named axes
// (and key states) into tl::Input, which the game reads from the next frame on.
//
// A hold button gives exactly +1 or -1 on its axis while it is held; a stick gives its
// deflection, partial values included. Controls that share an axis add up (held to -1..1),
// so a pair of buttons makes a two-way control. Both are pressed through a Button on the
// same object (its pointer-down and pointer-up), or through their operations; a control
// that is disabled or hidden lets go.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {

class TouchControl : public Component {
public:
    ~TouchControl() override;
    void Awake();
    void OnEnable();
    void OnDisable();

    // What it adds to `axis` now.
    virtual float contribution(const std::string& axis) const = 0;

protected:
    TouchControl() = default;
    virtual void pointerDown() = 0;
    virtual void pointerUp() = 0;
    // Re-sums every axis this control feeds.
    virtual void publish() = 0;
    static void publishAxis(const std::string& axis);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TouchButton : public TouchControl {
public:
    static constexpr const char* kTypeName = "TouchButton";
    static void describe(ComponentType& type);

    std::string axis;
    float direction = 1.f;  // its sign is the value while held
    std::int32_t key = -1;  // an engine key number held with it; -1 for none

    bool held() const { return held_; }
    void press();
    void release();

    float contribution(const std::string& name) const override;

private:
    void pointerDown() override { press(); }
    void pointerUp() override { release(); }
    void publish() override;
    bool held_ = false;
    std::int32_t heldKey_ = -1;
};

class TouchStick : public TouchControl {
public:
    static constexpr const char* kTypeName = "TouchStick";
    static void describe(ComponentType& type);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 80.f;  // reference pixels from the centre to full deflection

    Vec2 deflection() const { return deflection_; }
    // As a finger at that deflection (-1..1 each, kept within the unit circle) would.
    void hold(Vec2 deflection);
    void release();

    float contribution(const std::string& name) const override;
    void Update();

private:
    void pointerDown() override { dragging_ = true; }
    void pointerUp() override { release(); }
    void publish() override;
    Vec2 deflection_{0.f};
    bool dragging_ = false;
};

}  // namespace tl
