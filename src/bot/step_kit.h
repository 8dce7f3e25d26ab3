#pragma once
// What every family of steps needs: where a target is, how a target reads in the log, using a
// control, whether an object shows, and the log's figures.
#include <optional>
#include <string>

#include "bot/behaviours.h"

namespace tl {
class GameObject;
}

namespace bot {

// The target's world point; none while its object is missing.
std::optional<tl::Vec3> whereIs(BotView& v, const Target& t);
// "(X, Z)" for a point, "PATH" for an object, "PATH + (X, Z)" with an offset.
std::string describe(const Target& t);
// Holds the control (its button, or its axis at its value), or lets go of it.
void use(BotView& v, const Control& c, bool on);
// The object at `path` when it is there and active in the hierarchy, else nullptr.
tl::GameObject* shownObject(BotView& v, const std::string& path);

// Whether an object has gone from sight: it is there but hidden, or it is missing after an
// earlier look found it (it was destroyed). A path no look has found, say a misspelt one,
// never counts as gone, so a step waiting on it runs until its time-out. One per step; the
// step's finish resets it.
struct GoneCheck {
    bool found = false;
    bool gone(BotView& v, const std::string& path);
};

// Sets the crane's two levers for one frame so the hook heads for `goal`: the slew lever
// until the hook's bearing about the mast is the goal's, the trolley lever until its radius
// is, each neutral within `tolerance` (metres; for the slew, the angle it makes at the hook's
// radius).
void steerHook(BotView& v, const CraneOrder& crane, tl::Vec3 mast, tl::Vec3 hookAt, tl::Vec3 goal,
               float tolerance);
// Both levers back to the middle, where they move nothing.
void leversNeutral(BotView& v, const CraneOrder& crane);

// The ground speed along a heading (the machine's nose, or its tail when it backs), from how
// far the machine moved since the last look; 0 until a second look.
struct SpeedGauge {
    bool primed = false;
    tl::Vec3 last{0.f};
    float speed = 0.f;
    void look(tl::Vec3 position, tl::Vec3 forward, double dt);
};

// One drive as it goes: what it has seen of the machine's speed, how far the driven point
// still is from the goal, and for how many looks it has stood there.
struct DriveLook {
    SpeedGauge gauge;
    float error = -1.f;
    int stillFrames = 0;
    // One look: sets the pedal and the steering so that the order's point (its tool, and
    // `reach` ahead of that) heads for the goal. False, touching nothing, when the machine,
    // its tool or the goal is missing. `there` says whether the point is within the
    // tolerance; `creep` keeps a slow push on once it is.
    bool steer(BotView& v, const DriveOrder& order, const Target& target, bool creep, bool& there);
    // Counts this look: true once the point has been there, standing, for three looks.
    bool rested(bool there);
};
// Lets go of the order's pedal and steering.
void releasePedals(BotView& v, const DriveOrder& order);

// A log figure: `pattern` is a printf pattern of one or two numbers.
std::string logText(const char* pattern, double a, double b = 0.0);
// "error X.XX m"
std::string errorMetres(float error);

}  // namespace bot
