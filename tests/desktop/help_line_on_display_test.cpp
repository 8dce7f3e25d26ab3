// The help line names the keys of the controls the game is reading, and only those. Needs a
// display, like the pictures (see desktop_screenshot_test.cpp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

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

class OnDisplayHelpLine : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("TIMBERLINE_DISPLAY_TESTS"))
            GTEST_SKIP() << "needs a display: run through ctest's desktop.screenshots (xvfb-run)";
        tl::EngineOptions eo;
        eo.inMemoryStore = true;
        eo.echoLog = false;
        engine = std::make_unique<tl::Engine>(eo);
        tl::FrontEndOptions fo;
        fo.offscreen = true;
        fo.sound = false;
        std::string error;
        frontEnd = tl::DesktopFrontEnd::open(*engine, fo, error);
        ASSERT_TRUE(frontEnd) << error;
    }
    void TearDown() override {
        frontEnd.reset();
        engine.reset();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            frontEnd->pollEvents();
            engine->runFrame(1.0 / 60.0);
            frontEnd->afterFrame();
        }
    }
    const std::string& help() const { return frontEnd->helpLine(); }

    std::unique_ptr<tl::Engine> engine;
    std::unique_ptr<tl::DesktopFrontEnd> frontEnd;
};

TEST_F(OnDisplayHelpLine, ShowsTheKeysOfTheControlsInUseForAsLongAsTheyAreRead) {
    run(2);
    EXPECT_EQ(help(), "");  // a menu: nothing reads a control
    tl::GameObject& machine = engine->world().createObject("Excavator");
    machine.addComponent<ArmReader>();
    run(2);
    EXPECT_NE(help().find("R/F: boom"), std::string::npos) << help();
    EXPECT_NE(help().find("7/8/9/0"), std::string::npos) << help();
    EXPECT_EQ(help().find("W/S"), std::string::npos) << help();
    machine.setActive(false);
    run(45);  // 0.75 s: past the half second a control lingers
    EXPECT_EQ(help(), "");
}

}  // namespace
