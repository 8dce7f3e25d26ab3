#pragma once
// The level select: open levels react, locked ones ignore presses and show a lock.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace tl {
class Button;
}

namespace game {

class LevelSelection : public tl::Component {
public:
    static constexpr const char* kTypeName = "LevelSelection";
    static void describe(tl::ComponentType& type);

    std::vector<tl::Button*> levels;
    std::string lockSprite;
    bool multipleLocks = false;
    std::vector<std::string> multipleLockSprite;

    void Start();
    void btnSelectLevel(std::int32_t levelNum);
    void btn_back();
};

}  // namespace game
