#pragma once
// An engine with the game's components registered, able to load the game's scenes or scene
// text written by a test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_start.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace testing_support {

class GameSceneTest : public EngineTest {
protected:
    GameSceneTest() {
        app::registerGameComponents(engine.registry());
        engine.scenes().loadBuildOrder();
        dir_ = std::filesystem::temp_directory_path() /
               ("tl-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
    }
    ~GameSceneTest() override { std::filesystem::remove_all(dir_); }

    // Loads one of the game's scenes at once (as the end of a frame would).
    void loadGameScene(const std::string& name) {
        engine.scenes().loadScene(name);
        ASSERT_TRUE(engine.scenes().applyPendingLoad()) << *engine.scenes().lastError();
    }

    // Loads scene text as the only scene, at once.
    void loadText(const std::string& yaml, const std::string& name = "Test") {
        std::filesystem::path file = dir_ / (name + ".yaml");
        std::ofstream(file) << yaml;
        ASSERT_TRUE(engine.scenes().loadFileNow(file, name)) << *engine.scenes().lastError();
    }

    tl::GameObject& at(const std::string& path) {
        std::string error;
        tl::GameObject* o = tl::findObjectByPath(path, engine.scenes().loadedRoots(), &error);
        if (!o) throw std::runtime_error(error);
        return *o;
    }

    template <class T>
    T& component(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }

private:
    std::filesystem::path dir_;
    static inline int counter_ = 0;
};

}  // namespace testing_support
