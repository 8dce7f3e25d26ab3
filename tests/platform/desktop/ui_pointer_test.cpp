/*
 * Sends presses, moves and releases at screen positions through `tl::UiPointer` and checks what
 * reaches the buttons, a slider and the scene's pointer. Button handlers append to one shared
 * list, so a test compares both which events came and their order. Button events are read only
 * after a frame has run, while the slider's value is read straight after the call. Each frame ends
 * by refreshing the pointer, so its pressed and hovered objects are checked against the world as
 * that frame left it.
 */
#include "platform/desktop/ui_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"

namespace {

class UiPointerTest : public testing_support::EngineTest {
protected:
    // A button whose handlers write what happened into `events`.
    tl::Button& button(const std::string& name, tl::UiRect rect, tl::GameObject* parent = nullptr) {
        tl::GameObject& o = object(name);
        if (parent) o.transform().setParent(&parent->transform(), false);
        o.rect = rect;
        auto* b = o.addComponent<tl::Button>();
        // `name` is captured by value: the parameter is a reference that may be gone by the time a
        // later frame runs the handler.
        b->onPointerDown.addListener([this, name] { events.push_back(name + " down"); });
        b->onPointerUp.addListener([this, name] { events.push_back(name + " up"); });
        b->onClick.addListener([this, name] { events.push_back(name + " click"); });
        return *b;
    }
    void press(tl::Vec2 p) { pointer.press(engine.world(), engine.ui(), engine.input(), p); }
    void release(tl::Vec2 p) { pointer.release(engine.world(), engine.ui(), engine.input(), p); }
    // The refresh comes after the frame, so a button destroyed or hidden before it is dropped
    // without any further mouse input.
    void frame() {
        frames(1);
        pointer.refresh(engine.world());
    }

    tl::UiPointer pointer;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(UiPointerTest, APressAndReleaseOnAButtonIsDownThenUpAndClickAcrossFrames) {
    button("Play", {100, 100, 200, 80});
    press({150, 120});
    frame();
    EXPECT_EQ(events, Events{"Play down"});
    EXPECT_TRUE(engine.input().pointerPressed());    // the scene's pointer hears the press too
    EXPECT_TRUE(engine.input().pointerPressOnUi());  // ... as one meant for the UI
    // A press taken by a button is reported at the button's centre, not at the mouse: 100 + 200 /
    // 2 = 200 and 100 + 80 / 2 = 140, though the press was at (150, 120).
    EXPECT_EQ(engine.input().pointerPosition(), tl::Vec2(200, 140));
    EXPECT_NE(pointer.pressed(), nullptr);
    frame();
    release({160, 130});
    frame();
    EXPECT_EQ(events, (Events{"Play down", "Play up", "Play click"}));
    EXPECT_EQ(pointer.pressed(), nullptr);
}

TEST_F(UiPointerTest, ReleasingAwayFromTheButtonIsUpWithoutAClick) {
    button("Play", {100, 100, 200, 80});
    press({150, 120});
    frame();
    release({600, 600});
    frame();
    EXPECT_EQ(events, (Events{"Play down", "Play up"}));
}

TEST_F(UiPointerTest, APressOutsideTheUiReachesTheScenePointerWhereItIs) {
    button("Play", {100, 100, 200, 80});
    press({900, 500});
    frame();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(engine.input().pointerPressed());
    EXPECT_FALSE(engine.input().pointerPressOnUi());
    EXPECT_TRUE(engine.input().pointerHeld());
    EXPECT_EQ(engine.input().pointerPosition(), tl::Vec2(900, 500));
    release({900, 500});
    frame();
    EXPECT_FALSE(engine.input().pointerHeld());
}

TEST_F(UiPointerTest, TheTopmostButtonTakesThePress) {
    button("Under", {0, 0, 400, 400});
    tl::GameObject& panel = object("Panel");
    button("Over", {50, 50, 100, 100}, &panel);  // a later root's child lies on top
    press({60, 60});
    // Both inputs come before a single frame, which must still deliver down, up and click in that
    // order. The point lies inside both rectangles, so only the stacking decides.
    release({60, 60});
    frame();
    EXPECT_EQ(events, (Events{"Over down", "Over up", "Over click"}));
}

TEST_F(UiPointerTest, ButtonsThatTakeNoPressesPassItToTheScene) {
    struct Case {
        const char* name;
        void (*lock)(tl::Button&);
    } cases[] = {
        {"not interactable", [](tl::Button& b) { b.interactable = false; }},
        {"disabled", [](tl::Button& b) { b.setEnabled(false); }},
        {"under a closed canvas group",
         [](tl::Button& b) {
             auto* group = b.gameObject().addComponent<tl::CanvasGroup>();
             group->interactable = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tl::Button& b = button(c.name, {0, 600, 100, 100});
        c.lock(b);
        press({10, 610});
        frame();
        release({10, 610});
        frame();
        EXPECT_TRUE(events.empty());
        // Each case removes its button, since all of them use the same rectangle and a leftover
        // would lie under the next press.
        engine.world().destroy(b.gameObject());
        frame();
    }
    // The raw mouse position shows the scene got the press; a button taking it would have given
    // its centre, (50, 650).
    EXPECT_EQ(engine.input().pointerPosition(), tl::Vec2(10, 610));
}

TEST_F(UiPointerTest, APressOnAButtonThatGoesAwayEndsQuietly) {
    tl::Button& b = button("Next", {100, 100, 200, 80});
    press({150, 120});
    frame();
    engine.world().destroy(b.gameObject());
    frame();
    EXPECT_EQ(pointer.pressed(), nullptr);
    // The pointer has already let go of the destroyed button, so this release adds neither an up
    // nor a click.
    release({150, 120});
    frame();
    EXPECT_EQ(events, Events{"Next down"});
}

TEST_F(UiPointerTest, DraggingASliderSetsItsValueAlongItsWidth) {
    tl::GameObject& o = object("Volume");
    o.rect = tl::UiRect{100, 100, 200, 20};
    auto* slider = o.addComponent<tl::Slider>();
    slider->minValue = 0.f;
    slider->maxValue = 10.f;
    press({150, 110});
    // (150 - 100) / 200 is a quarter of the width, and a quarter of the range 0 to 10 is 2.5.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    pointer.move(engine.world(), engine.input(), {400, 110});  // past the end: the maximum
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    release({400, 110});
    // The slider's left end would give 0 if the drag were still on; the value staying at 10 shows
    // the release ended it.
    pointer.move(engine.world(), engine.input(), {100, 110});
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
}

TEST_F(UiPointerTest, HoveringMarksTheButtonUnderThePointer) {
    tl::Button& b = button("Play", {100, 100, 200, 80});
    pointer.move(engine.world(), engine.input(), {120, 120});
    EXPECT_EQ(pointer.hovered(), &b.gameObject());
    // The mouse stays where it is; the refresh in `frame()` alone has to clear the hover.
    b.gameObject().setActive(false);
    frame();
    EXPECT_EQ(pointer.hovered(), nullptr);
}

}  // namespace
