#pragma once
// Scene files: YAML documents describing objects, their components and fields (see
// docs/scene-format.md).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tl {

class Scene;
class World;
class ComponentRegistry;

// Larger scene, prefab and build-order files are refused unread.
inline constexpr std::size_t kMaxSceneFileBytes = 64u << 20;

struct SceneFileError {
    std::string file;
    int line = 0;  // 1-based; 0 when the error has no line (file missing)
    std::string message;
    // "FILE:LINE: MESSAGE"
    std::string text() const;
};

// Builds every object of the file into `scene` inside an open load batch of `world`
// (beginLoad has been called; the caller ends or aborts it). On an error nothing of the
// file is left in the world and the first error is returned. `prefab:` paths are looked up
// in `scenesDir`; left empty, in the file's own directory.
std::optional<SceneFileError> buildSceneFile(const std::filesystem::path& file, Scene& scene,
                                             World& world, const ComponentRegistry& registry,
                                             const std::filesystem::path& scenesDir = {});
// The same from text already in memory; `fileName` is used in messages.
std::optional<SceneFileError> buildSceneText(const std::string& text, const std::string& fileName,
                                             Scene& scene, World& world,
                                             const ComponentRegistry& registry,
                                             const std::filesystem::path& scenesDir = {});

}  // namespace tl
