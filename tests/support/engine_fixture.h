/*
 * Gives each test its own engine, which moves on as the test steps it through frames(), so elapsed
 * time is counted in frames: 420 default frames make 7 s.
 */
#pragma once
// A headless engine with an in-memory store, a quiet log and 1/60 s frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/log.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/sequence/scheduler.h"
#include "platform/store/settings_store.h"
#include "platform/time/clock.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_events.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // makeOptions() is static because it runs in the initializer list, before the engine it
    // configures exists.
    EngineTest() : engine(makeOptions()) {}

    static tl::EngineOptions makeOptions() {
        tl::EngineOptions o;
        o.inMemoryStore = true;
        o.echoLog = false;
        return o;
    }

    // Every step gets the same dt; an n of zero or less runs nothing.
    void frames(int n = 1, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }

    tl::GameObject& object(std::string name = "Object") {
        return engine.world().createObject(std::move(name));
    }

    const std::vector<std::string>& logLines() { return engine.log().lines(); }

    tl::Engine engine;
};

}  // namespace testing_support
