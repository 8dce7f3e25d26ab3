#pragma once
// A loaded scene: a name, its place in the build order and the objects built from its file.
#include <filesystem>
#include <string>
#include <vector>

namespace tl {

class GameObject;
class World;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::filesystem::path file)
        : name_(std::move(name)), buildIndex_(buildIndex), file_(std::move(file)) {}

    const std::string& name() const { return name_; }
    // -1 when the scene is not in the build order (a file loaded directly, the kept scene).
    int buildIndex() const { return buildIndex_; }
    const std::filesystem::path& file() const { return file_; }

    // Root objects in creation order (file order for a loaded scene).
    std::vector<GameObject*> roots(const World& world) const;

private:
    std::string name_;
    int buildIndex_;
    std::filesystem::path file_;
};

}  // namespace tl
