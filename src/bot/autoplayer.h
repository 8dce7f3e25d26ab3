#pragma once
// The bot at play: it takes a plan, looks at the world before every frame and acts through
// the player's inputs, until the plan is done or fails or the level session has an outcome.
// Whoever runs the frames calls lookAndAct() before each one.
#include "bot/plan.h"
#include "bot/player_hands.h"

namespace tl {
class Engine;
}

namespace bot {

class Autoplayer {
public:
    enum class Outcome { None, Won, Lost };

    explicit Autoplayer(tl::Engine& engine) : engine_(engine), hands_(engine) {}
    ~Autoplayer();

    void follow(Steps steps);
    // The plan of the level stored as the one being played. False when that level has none.
    bool followLevelPlan();
    void lookAndAct();
    // lookAndAct() that also takes up the level plan whenever a new gameplay session starts
    // (the first look at one, a replay, the next level), writing "bot: no plan for level N"
    // when there is none, and stops at the session's outcome.
    void playSessions();
    // Lets go of every input and drops the plan.
    void stop();

    Plan::State planState() const { return plan_.state(); }
    // The current gameplay session's outcome.
    static Outcome outcome();

    PlayerHands& hands() { return hands_; }

private:
    tl::Engine& engine_;
    PlayerHands hands_;
    Plan plan_{Steps{}};
    bool haveLooked_ = false;
    const void* session_ = nullptr;
    bool sessionEnded_ = false;
    double lastTime_ = 0.0;
};

}  // namespace bot
