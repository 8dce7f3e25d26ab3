// The mouse works the touch-controls package's on-screen controls through UiPointer.
#include <gtest/gtest.h>

#include "platform/desktop/ui_pointer.h"
#include "platform/input/input.h"
#include "platform/packages/touch_controls.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"

namespace {

class TouchControlsMouseTest : public testing_support::EngineTest {
protected:
    tl::GameObject& control(const char* name, tl::UiRect rect) {
        tl::GameObject& o = object(name);
        o.rect = rect;
        o.addComponent<tl::Button>();
        return o;
    }
    void press(tl::Vec2 p) { pointer.press(engine.world(), engine.ui(), engine.input(), p); }
    void move(tl::Vec2 p) { pointer.move(engine.world(), engine.input(), p); }
    void release(tl::Vec2 p) { pointer.release(engine.world(), engine.ui(), engine.input(), p); }
    // Input given between frames reaches the controls in the next frame and what they
    // publish reaches the game in the one after.
    void settle() {
        frames(2);
        pointer.refresh(engine.world());
    }
    float axis(const char* name) { return engine.input().axis(name); }

    tl::UiPointer pointer;
};

TEST_F(TouchControlsMouseTest, AHoldButtonGivesItsAxisFullyForAsLongAsTheMouseHoldsIt) {
    auto* lift = control("LiftUp", {1000, 500, 80, 80}).addComponent<tl::TouchButton>();
    lift->axis = "PalletHand";
    press({1040, 540});
    settle();
    EXPECT_EQ(axis("PalletHand"), 1.f);
    settle();
    EXPECT_EQ(axis("PalletHand"), 1.f);
    release({1040, 540});
    settle();
    EXPECT_EQ(axis("PalletHand"), 0.f);
}

TEST_F(TouchControlsMouseTest, AStickFollowsTheDraggedMouseWithPartialValues) {
    auto* stick = control("Stick", {100, 460, 160, 160}).addComponent<tl::TouchStick>();
    stick->radius = 80.f;
    press({180, 540});  // the stick's centre
    settle();
    move({220, 500});  // half the radius right and up
    settle();
    EXPECT_NEAR(axis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(axis("Vertical"), 0.5f, 1e-4f);
    release({220, 500});
    settle();
    EXPECT_EQ(axis("Horizontal"), 0.f);
    EXPECT_EQ(axis("Vertical"), 0.f);
}

}  // namespace
