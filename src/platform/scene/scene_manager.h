#pragma once
// Loads whole scenes by name or build index at the end of the frame, keeps chosen objects
// across loads, and finds components among the loaded scenes.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace tl {

class Log;
class ComponentRegistry;

class SceneManager {
public:
    SceneManager(World& world, const ComponentRegistry& registry, Log& log,
                 std::filesystem::path scenesDir);
    ~SceneManager();

    // Reads the build order from scenes/build_order.yaml. On error logs it and returns false.
    bool loadBuildOrder();
    void setBuildOrder(std::vector<std::string> names) { buildOrder_ = std::move(names); }
    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    const std::filesystem::path& scenesDir() const { return scenesDir_; }
    int buildIndexOf(std::string_view name) const;

    // Requests: the load happens at the end of the frame. A later request in the same frame
    // replaces an earlier one. Unknown names are refused with a warning.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    bool loadPending() const { return pending_.has_value(); }

    // Ends the frame's request, if any: builds the new scene, then (only if it built)
    // destroys the old one and brings the new one to life. Returns false when a load failed.
    bool applyPendingLoad();
    // Loads a file at once as the only scene (tests, scenarios). The error is in lastError().
    bool loadFileNow(const std::filesystem::path& file, std::string name = {}, int buildIndex = -1);

    Scene* activeScene() const { return active_.get(); }
    // The name of the scene loaded last ("" before any).
    const std::string& activeSceneName() const;
    int activeBuildIndex() const { return active_ ? active_->buildIndex() : -1; }
    const std::optional<std::string>& lastError() const { return lastError_; }

    // Moves a root object (a child is first made a root) into the scene that is never unloaded.
    void keepAcrossLoads(GameObject& object);
    Scene& keptScene() { return kept_; }
    // Loaded scenes in order: the active scene, then the kept one.
    std::vector<Scene*> loadedScenes();
    // The root objects of the loaded scenes, in that order: where object paths start.
    std::vector<GameObject*> loadedRoots();

    template <class T>
    T* findComponent() const {
        return world_.findFirst<T>();
    }

private:
    struct Request {
        std::string name;
        int buildIndex;
    };

    World& world_;
    const ComponentRegistry& registry_;
    Log& log_;
    std::filesystem::path scenesDir_;
    std::vector<std::string> buildOrder_;
    std::unique_ptr<Scene> active_;
    Scene kept_{"DontDestroyOnLoad", -1, {}};
    std::optional<Request> pending_;
    std::optional<std::string> lastError_;
};

}  // namespace tl
