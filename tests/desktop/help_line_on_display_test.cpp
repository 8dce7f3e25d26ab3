// The help line names the keys of the controls the game is reading, and only those. Needs a
// display, like the pictures (see on_display_front_end.h).
#include <gtest/gtest.h>

#include <string>

#include "desktop/on_display_front_end.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace {

// Reads one axis every frame, as a machine's controls do while it is in use.
class ArmReader : public tl::Component {
public:
    static constexpr const char* kTypeName = "ArmReader";
    void Update() { tl::engine().input().axis("ExcvatorArm"); }
};

class OnDisplayHelpLine : public testing_support::OnDisplayFrontEndTest {
protected:
    void run(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    const std::string& help() const { return frontEnd->helpLine(); }
};

TEST_F(OnDisplayHelpLine, ShowsTheKeysOfTheControlsInUseForAsLongAsTheyAreRead) {
    run(2);
    EXPECT_EQ(help(), "");  // a menu: nothing reads a control
    tl::GameObject& machine = engine->world().createObject("Excavator");
    machine.addComponent<ArmReader>();
    run(2);
    EXPECT_NE(help().find("Boom up / down: R / F"), std::string::npos) << help();
    EXPECT_NE(help().find("Time scale: 7 / 8 / 9 / 0"), std::string::npos) << help();
    EXPECT_EQ(help().find("W / S"), std::string::npos) << help();
    EXPECT_EQ(help().find("ExcvatorArm"), std::string::npos) << help();
    machine.setActive(false);
    run(45);  // 0.75 s: past the half second a control lingers
    EXPECT_EQ(help(), "");
}

}  // namespace
