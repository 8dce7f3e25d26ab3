#pragma once
// The mission briefing: a panel with the level's mission text, shown at scene start, closed
// by one button and opened again, with the game paused, by another.
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace tl {
class GameObject;
class Label;
}  // namespace tl

namespace game {

class AutoType;

class MissionUI : public tl::Component {
public:
    static constexpr const char* kTypeName = "MissionUI";
    static void describe(tl::ComponentType& type);

    tl::Label* txtMission = nullptr;
    tl::GameObject* panelMission = nullptr;
    // Entry 0 for level 1, entry 1 for level 2, ...
    std::vector<std::string> missions;

    // Sets the text of the stored level; with an AutoType beside this component the text is
    // typed through it.
    void Start();
    void btnCloseBriefing();
    // Pauses and shows the panel; a text still being typed is shown whole, since its typing
    // would stand still with time.
    void btnOpenBriefing();

private:
    AutoType* typer_ = nullptr;  // the AutoType typing the text, when one does
};

}  // namespace game
