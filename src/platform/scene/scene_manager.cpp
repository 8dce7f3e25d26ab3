/*
 * Swaps whole scenes in two steps. A load request is checked against the build order and parked in
 * a single slot; applyPendingLoad later empties that slot and hands the file to loadFileNow. There
 * the new scene is built beside the active one inside a world load batch, and only a successful
 * build replaces it, so a bad file leaves the running scene in place. Objects moved to the kept
 * scene are outside the active one and are not part of the swap.
 */
#include "platform/scene/scene_manager.h"

#include <yaml-cpp/yaml.h>

#include "platform/app/file_read.h"
#include "platform/app/log.h"
#include "platform/scene/scene_file.h"

namespace tl {

namespace {
// Gives activeSceneName something to return by reference while no scene is active.
const std::string kNoScene;
constexpr const char* kBuildOrderFile = "build_order.yaml";
}  // namespace

SceneManager::SceneManager(World& world, const ComponentRegistry& registry, Log& log,
                           std::filesystem::path scenesDir)
    : world_(world), registry_(registry), log_(log), scenesDir_(std::move(scenesDir)) {}

SceneManager::~SceneManager() = default;

// Names are gathered in a local list and moved in only when the whole file is good, so on failure
// the previous build order stays in force.
bool SceneManager::loadBuildOrder() {
    std::filesystem::path file = scenesDir_ / kBuildOrderFile;
    std::string text, error;
    if (!readWholeFile(file, kMaxSceneFileBytes, text, error)) {
        log_.warn(file.string() + ": " + error);
        return false;
    }
    try {
        YAML::Node doc = YAML::Load(text);
        YAML::Node list = doc["scenes"];
        if (!list || !list.IsSequence()) {
            log_.warn(file.string() + ":1: expected a list under \"scenes\"");
            return false;
        }
        std::vector<std::string> names;
        for (const YAML::Node& n : list) {
            if (!n.IsScalar()) {
                log_.warn(file.string() + ":" + std::to_string(n.Mark().line + 1) +
                          ": a scene name must be a plain string");
                return false;
            }
            names.push_back(n.as<std::string>());
        }
        buildOrder_ = std::move(names);
        return true;
    } catch (const YAML::Exception& e) {
        log_.warn(file.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    } catch (const std::exception& e) {
        log_.warn(file.string() + ": cannot read the build order (" + e.what() + ")");
    }
    return false;
}

int SceneManager::buildIndexOf(std::string_view name) const {
    // With duplicate names the lowest index wins.
    for (std::size_t i = 0; i < buildOrder_.size(); ++i)
        if (buildOrder_[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::loadScene(std::string_view name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        log_.warn("no scene named \"" + std::string(name) + "\" in the build order");
        return;
    }
    // Name and index are both fixed here, so changing the build order afterwards does not redirect
    // the request. A refused name leaves an earlier request pending.
    pending_ = Request{std::string(name), index};
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder_.size())) {
        log_.warn("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = Request{buildOrder_[static_cast<std::size_t>(buildIndex)], buildIndex};
}

bool SceneManager::applyPendingLoad() {
    if (!pending_) return true;
    Request r = std::move(*pending_);
    // Emptied before loading, so a failed load is not retried and a request made during the load
    // survives for the next call.
    pending_.reset();
    return loadFileNow(scenesDir_ / (r.name + ".yaml"), r.name, r.buildIndex);
}

bool SceneManager::loadFileNow(const std::filesystem::path& file, std::string name,
                               int buildIndex) {
    if (name.empty()) name = file.stem().string();
    auto next = std::make_unique<Scene>(name, buildIndex, file);
    world_.beginLoad();
    if (auto error = buildSceneFile(file, *next, world_, registry_, scenesDir_)) {
        // The batch is dropped while `next` still exists; it is freed on return.
        world_.abortLoad();
        lastError_ = error->text();
        log_.warn("scene not loaded: " + error->text());
        return false;
    }
    lastError_.reset();
    // The old scene's objects go first, while their Scene is still alive, because the assignment
    // below frees it. The world then gets the new default scene before the batch ends.
    if (active_) world_.destroyScene(*active_);
    active_ = std::move(next);
    world_.setDefaultScene(active_.get());
    world_.endLoad();
    return true;
}

const std::string& SceneManager::activeSceneName() const {
    return active_ ? active_->name() : kNoScene;
}

void SceneManager::keepAcrossLoads(GameObject& object) {
    // Made a root first, keeping its world pose, so it no longer hangs under a parent that belongs
    // to another scene.
    if (object.transform().parent()) object.transform().setParent(nullptr, true);
    object.setScene(&kept_);
}

std::vector<Scene*> SceneManager::loadedScenes() {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_.get());
    out.push_back(&kept_);
    return out;
}

std::vector<GameObject*> SceneManager::loadedRoots() {
    std::vector<GameObject*> roots;
    for (Scene* s : loadedScenes())
        for (GameObject* o : s->roots(world_)) roots.push_back(o);
    return roots;
}

}  // namespace tl
