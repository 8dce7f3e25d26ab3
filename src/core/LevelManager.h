#pragma once
// Decides which level is played, puts the player at its spawn point and activates its root.
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace tl {
class GameObject;
}

namespace game {

class LevelManager : public tl::Component {
public:
    static constexpr const char* kTypeName = "LevelManager";
    static void describe(tl::ComponentType& type);

    std::vector<tl::GameObject*> Levels;
    tl::GameObject* Player = nullptr;
    bool respawnPlayer = false;
    std::vector<tl::GameObject*> playerSpawns;
    std::int32_t curLevel = 0;
    bool testLevel = false;
    std::int32_t testLevelNum = 1;

    // N, the number of levels.
    std::int32_t levelCount() const { return static_cast<std::int32_t>(Levels.size()); }

    void Start();
};

}  // namespace game
