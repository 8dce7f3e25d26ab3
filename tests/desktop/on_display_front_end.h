#pragma once
// Tests that need a display: ctest runs them under xvfb-run (the desktop.screenshots test,
// which sets TIMBERLINE_DISPLAY_TESTS) and they skip everywhere else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_controls.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/engine.h"

namespace testing_support {

inline bool displayTestsEnabled() {
    return std::getenv("TIMBERLINE_DISPLAY_TESTS") != nullptr;
}

inline constexpr const char* kNeedsDisplay =
    "needs a display: run through ctest's desktop.screenshots (xvfb-run)";

// A quiet engine with an in-memory store and its desktop front end in a hidden 1280x720
// window (its mouse units are reference pixels), without sound.
class OnDisplayFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!displayTestsEnabled()) GTEST_SKIP() << kNeedsDisplay;
        tl::EngineOptions eo;
        eo.inMemoryStore = true;
        eo.echoLog = false;
        engine = std::make_unique<tl::Engine>(eo);
        prepareEngine(*engine);
        tl::FrontEndOptions fo;
        fo.offscreen = true;
        fo.sound = false;
        fo.controls = app::gameControls();
        adjustFrontEnd(fo);
        std::string error;
        frontEnd = tl::DesktopFrontEnd::open(*engine, fo, error);
        ASSERT_TRUE(frontEnd) << error;
    }
    void TearDown() override {
        frontEnd.reset();
        engine.reset();
    }

    // Before the front end opens.
    virtual void prepareEngine(tl::Engine&) {}
    virtual void adjustFrontEnd(tl::FrontEndOptions&) {}

    // One 1/60 s frame as the desktop loop runs it, without drawing.
    void frame() {
        frontEnd->pollEvents();
        engine->runFrame(1.0 / 60.0);
        frontEnd->afterFrame();
    }

    std::unique_ptr<tl::Engine> engine;
    std::unique_ptr<tl::DesktopFrontEnd> frontEnd;
};

}  // namespace testing_support
