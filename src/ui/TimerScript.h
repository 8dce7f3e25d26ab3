#pragma once
// Counts a level's time limit down, shows the remaining whole seconds, and ends the level as
// lost once the time has run out.
#include "platform/scene/component.h"

namespace tl {
class Label;
}

namespace game {

class TimerScript : public tl::Component {
public:
    static constexpr const char* kTypeName = "TimerScript";
    static void describe(tl::ComponentType& type);

    float totalTime = 300.f;
    tl::Label* timerText = nullptr;

    void Update();

private:
    double remaining_ = 0.0;
};

}  // namespace game
