// Keys on named on-screen controls: a key pair holds a slider at an end and lets it back to
// the middle, a key clicks a button; the help line names them while they are on screen.
#include "platform/desktop/ui_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/help_line.h"
#include "platform/input/input.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"

namespace {

constexpr tl::SliderKeyBinding kSliders[] = {
    {"Trolley in / out", "Trolley", {'r', -1.f}, {'f', 1.f}},
};
constexpr tl::ButtonKeyBinding kButtons[] = {{"Release load", "Release", 'x'}};
constexpr tl::ControlBindings kBindings{{}, {}, {}, "", kSliders, kButtons};

class UiKeysTest : public testing_support::EngineTest {
protected:
    tl::Slider& slider(const std::string& name, float min, float max) {
        tl::GameObject& o = object(name);
        o.rect = tl::UiRect{100, 100, 300, 40};
        auto* s = o.addComponent<tl::Slider>();
        s->minValue = min;
        s->maxValue = max;
        s->setValue((min + max) * 0.5f);
        s->onValueChanged.push_back([this, name](float v) { changes.push_back(v); });
        return *s;
    }
    tl::Button& button(const std::string& name) {
        tl::GameObject& o = object(name);
        o.rect = tl::UiRect{500, 100, 200, 80};
        auto* b = o.addComponent<tl::Button>();
        b->onClick.addListener([this] { ++clicks; });
        return *b;
    }
    // The front end's order: the frame sees the keys, then the UI keys act for the next.
    void frame() {
        frames(1);
        keys.apply(engine.world(), engine.input(), engine.ui());
    }
    void key(int k, bool down) {
        if (down)
            engine.input().pressKey(k);
        else
            engine.input().releaseKey(k);
    }

    tl::UiKeys keys{kBindings};
    std::vector<float> changes;
    int clicks = 0;
};

TEST_F(UiKeysTest, AKeyHoldsTheSliderAtItsEndAndTheReleasePutsItBackToTheMiddle) {
    tl::Slider& trolley = slider("Trolley", -2.f, 4.f);
    tl::Slider& other = slider("Slew", 0.f, 1.f);
    frame();
    EXPECT_TRUE(changes.empty());
    key('f', true);
    frame();
    EXPECT_EQ(trolley.value(), 4.f);
    // Dragged away meanwhile, it is pulled back while the key is held; set once per change.
    trolley.setValue(1.5f);
    frame();
    frame();
    EXPECT_EQ(trolley.value(), 4.f);
    EXPECT_EQ(changes, (std::vector<float>{4.f, 1.5f, 4.f}));
    key('r', true);  // both ends asked for: they cancel out
    frame();
    EXPECT_EQ(trolley.value(), 1.f);
    key('f', false);
    frame();
    EXPECT_EQ(trolley.value(), -2.f);
    key('r', false);
    frame();
    EXPECT_EQ(trolley.value(), 1.f);
    EXPECT_EQ(other.value(), 0.5f);
    // At rest the keys leave the slider to the mouse.
    trolley.setValue(3.f);
    frame();
    frame();
    EXPECT_EQ(trolley.value(), 3.f);
}

TEST_F(UiKeysTest, OnlyShownSlidersOfThatNameAreHeld) {
    tl::Slider& shown = slider("Trolley", 0.f, 1.f);
    tl::Slider& hidden = slider("Trolley", 0.f, 1.f);
    hidden.gameObject().setActive(false);
    tl::Slider& off = slider("Trolley", 0.f, 1.f);
    off.setEnabled(false);
    key('f', true);
    frame();
    EXPECT_EQ(shown.value(), 1.f);
    EXPECT_EQ(hidden.value(), 0.5f);
    EXPECT_EQ(off.value(), 0.5f);
}

TEST_F(UiKeysTest, AKeyClicksTheButtonOncePerPressWhenItTakesPresses) {
    tl::Button& release = button("Release");
    key('x', true);
    frame();
    frame();  // the click reaches the button; held, no second one
    frame();
    EXPECT_EQ(clicks, 1);
    key('x', false);
    frame();
    release.interactable = false;
    key('x', true);
    frame();
    key('x', false);
    frame();
    EXPECT_EQ(clicks, 1);
    release.interactable = true;
    release.gameObject().setActive(false);
    key('x', true);
    frame();
    frame();
    EXPECT_EQ(clicks, 1);
    key('x', false);
    release.gameObject().setActive(true);
    frame();
    key('x', true);
    frame();
    frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiKeysTest, TheHelpLineNamesThemWhileTheirObjectIsOnScreen) {
    tl::HelpLine line{kBindings};
    tl::Slider& trolley = slider("Trolley", 0.f, 1.f);
    line.update(engine.input(), 0.0, &engine.world());
    EXPECT_EQ(line.text(), "Trolley in / out: R / F");
    button("Release");
    line.update(engine.input(), 0.1, &engine.world());
    EXPECT_EQ(line.text(), "Trolley in / out: R / F   Release load: X");
    trolley.gameObject().setActive(false);
    line.update(engine.input(), 1.0, &engine.world());
    EXPECT_EQ(line.text(), "Release load: X");
    line.update(engine.input(), 2.0);  // without the world: nothing on screen is known
    EXPECT_EQ(line.text(), "");
}

}  // namespace
