// The help line names the controls in use in plain words with their keys, built from the
// game's table alone.
#include "platform/desktop/help_line.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace {

constexpr tl::AxisKeyBinding kKeys[] = {
    {"Walk / drive", "Vertical", {'w', 1.f}, {'s', -1.f}},
    {"Walk / drive", "Vertical", {tl::keys::kUp, 1.f}, {tl::keys::kDown, -1.f}},
    {"Slew left / right", "ExcvatorBody", {'q', -1.f}, {'e', 1.f}},
    {"Slew left / right", "BodyRotate", {'q', -1.f}, {'e', 1.f}},
    {"Handbrake", "Handbrake", {tl::keys::kSpace, 1.f}, {}},
};
constexpr tl::ControlBindings kBindings{kKeys, {}, {}, "Sit: P", {}, {}};

class HelpLineTest : public ::testing::Test {
protected:
    // Reads are noted for axes that exist, as the device input's declared ones do.
    HelpLineTest() {
        for (const tl::AxisKeyBinding& b : kKeys) input.setAxis(b.axis, 0.f);
    }
    // One frame at `now` in which the game reads `axes`.
    const std::string& frame(double now, std::initializer_list<const char*> axes) {
        input.sampleFrame();
        for (const char* a : axes) input.axis(a);
        line.update(input, now);
        return line.text();
    }
    tl::Input input;
    tl::HelpLine line{kBindings};
};

TEST_F(HelpLineTest, NamesEachControlInUseOnceWithAllItsKeys) {
    EXPECT_EQ(frame(0.0, {}), "");  // nothing read: no line, not even the keys always there
    EXPECT_EQ(frame(0.1, {"Vertical"}), "Walk / drive: W / S, Up / Down   Sit: P");
    // Two axes under one name (two machines' bodies) make one entry, keys written once.
    EXPECT_EQ(frame(0.2, {"ExcvatorBody", "BodyRotate"}),
              "Walk / drive: W / S, Up / Down   Slew left / right: Q / E   Sit: P");
    EXPECT_NE(frame(0.3, {"Handbrake"}).find("Slew left / right: Q / E   Handbrake: Space"),
              std::string::npos)
        << line.text();
}

TEST_F(HelpLineTest, AControlLingersHalfASecondAfterItsLastRead) {
    frame(0.0, {"Handbrake"});
    EXPECT_EQ(frame(0.5, {}), "Handbrake: Space   Sit: P");
    EXPECT_EQ(frame(0.51, {}), "");
}

TEST(KeyName, LettersInCapitalsOthersByName) {
    EXPECT_EQ(tl::keyName('r'), "R");
    EXPECT_EQ(tl::keyName('7'), "7");
    EXPECT_EQ(tl::keyName(tl::keys::kSpace), "Space");
    EXPECT_EQ(tl::keyName(tl::keys::kLeft), "Left");
}

}  // namespace
