// Touch controls: hold buttons give exactly +1 or -1 while held, sticks partial values;
// controls on one axis add up, and a control that goes away lets go.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/packages/touch_controls.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"

namespace {

class TouchControlsTest : public testing_support::EngineTest {
protected:
    tl::TouchButton& button(const char* name, const char* axis, float direction) {
        tl::GameObject& o = object(name);
        o.rect = tl::UiRect{0.f, 0.f, 80.f, 80.f};
        o.addComponent<tl::Button>();
        auto* b = o.addComponent<tl::TouchButton>();
        b->axis = axis;
        b->direction = direction;
        return *b;
    }
    void ui(tl::UiEvents::Kind kind, tl::Component& c) {
        engine.ui().queue(kind, c.gameObject());
        frames(2);  // delivered in the next frame, seen by the game in the one after
    }
    float axis(const char* name) { return engine.input().axis(name); }
};

TEST_F(TouchControlsTest, AHoldButtonGivesExactlyItsDirectionWhileHeld) {
    tl::TouchButton& up = button("ArmUp", "ExcvatorArm", 1.f);
    tl::TouchButton& down = button("ArmDown", "ExcvatorArm", -0.3f);  // the sign is what counts
    down.key = 'p';
    ui(tl::UiEvents::Kind::PointerDown, up);
    EXPECT_EQ(axis("ExcvatorArm"), 1.f);
    EXPECT_EQ(engine.input().controlState("ExcvatorArm"), 1);
    ui(tl::UiEvents::Kind::PointerDown, down);
    EXPECT_EQ(axis("ExcvatorArm"), 0.f);  // both held: they cancel
    EXPECT_TRUE(engine.input().keyHeld('p'));
    ui(tl::UiEvents::Kind::PointerUp, up);
    EXPECT_EQ(axis("ExcvatorArm"), -1.f);
    ui(tl::UiEvents::Kind::PointerUp, down);
    EXPECT_EQ(axis("ExcvatorArm"), 0.f);
    EXPECT_FALSE(engine.input().keyHeld('p'));
}

TEST_F(TouchControlsTest, AControlThatIsHiddenWhileHeldLetsGo) {
    tl::TouchButton& gas = button("Gas", "Vertical", 1.f);
    gas.press();
    frames(1);
    EXPECT_EQ(axis("Vertical"), 1.f);
    gas.gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(axis("Vertical"), 0.f);
    EXPECT_FALSE(gas.held());
    gas.press();  // a hidden button cannot be pressed
    frames(1);
    EXPECT_EQ(axis("Vertical"), 0.f);
}

TEST_F(TouchControlsTest, AStickGivesPartialValuesWithinTheUnitCircle) {
    tl::GameObject& o = object("Stick");
    auto* stick = o.addComponent<tl::TouchStick>();
    stick->hold({0.25f, -0.5f});
    frames(1);
    EXPECT_NEAR(axis("Horizontal"), 0.25f, 1e-6f);
    EXPECT_NEAR(axis("Vertical"), -0.5f, 1e-6f);
    EXPECT_EQ(engine.input().controlState("Vertical"), 0);  // only a full push counts there
    stick->hold({3.f, 4.f});
    frames(1);
    EXPECT_NEAR(axis("Horizontal"), 0.6f, 1e-6f);
    EXPECT_NEAR(axis("Vertical"), 0.8f, 1e-6f);
    // A hold button on the same axis adds to it, held to the axis range.
    tl::TouchButton& right = button("Right", "Horizontal", 1.f);
    right.press();
    frames(1);
    EXPECT_EQ(axis("Horizontal"), 1.f);
    stick->release();
    frames(1);
    EXPECT_EQ(axis("Horizontal"), 1.f);
    EXPECT_EQ(axis("Vertical"), 0.f);
}

}  // namespace
