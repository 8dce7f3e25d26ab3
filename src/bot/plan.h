#pragma once
// A plan is a list of small steps the bot takes one after the other. Each step is looked at
// once a frame, before the frame runs: it reads the world, puts the player's inputs where
// they should be for the next frame and says whether it is done. A step that is not done
// within its time-out (game seconds) fails the plan; the bot then lets go of everything.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/space.h"

namespace tl {
class Engine;
class GameObject;
}  // namespace tl

namespace bot {

class PlayerHands;

// What a step sees: the engine (to look at the world, never to change it), the hands it acts
// with, and the game time.
struct BotView {
    tl::Engine& engine;
    PlayerHands& hands;
    double time = 0.0;  // game seconds
    double dt = 0.0;    // game seconds since the last look
};

enum class StepState { Running, Done, Failed };

struct Step {
    std::string name;
    double timeout = 10.0;
    std::function<StepState(BotView&)> tick;
    // Called once when the step ends, however it ends: lets go of what it holds. Optional.
    std::function<void(BotView&)> finish;
    // A line for the log when the step is done (its final error, say). Optional.
    std::function<std::string()> report;
};

using Steps = std::vector<Step>;

class Plan {
public:
    enum class State { Running, Done, Failed, Stopped };

    Plan() = default;
    explicit Plan(Steps steps) : steps_(std::move(steps)) {}

    // One look: runs the current step, moves on when it is done. Writes "bot: NAME done in
    // T s[, REPORT]" or "bot: NAME failed|timed out after T s" to the log.
    State tick(BotView& view);
    State state() const { return state_; }
    // The step being taken, or the one that failed; empty once done.
    std::string currentName() const;
    // Ends a running plan where it is (its current step lets go of its inputs): Stopped.
    void abandon(BotView& view);

private:
    void endStep(BotView& view, const char* how);

    Steps steps_;
    std::size_t current_ = 0;
    bool started_ = false;
    double stepStart_ = 0.0;
    State state_ = State::Running;
};

}  // namespace bot
