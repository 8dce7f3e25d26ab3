#pragma once
// Everything the bot does goes through here, and it is only what a player can do: put a
// touch-control axis at a value, press or let go of an on-screen button, click one, drag a
// slider, tap a point of the screen (a world point is tapped where the main camera shows
// it). What is held is remembered, so a step that ends, or the bot itself, lets go of it.
#include <string>
#include <vector>

#include "platform/math/space.h"

namespace tl {
class Engine;
class GameObject;
}  // namespace tl

namespace bot {

class PlayerHands {
public:
    explicit PlayerHands(tl::Engine& engine) : engine_(engine) {}
    ~PlayerHands();
    PlayerHands(const PlayerHands&) = delete;
    PlayerHands& operator=(const PlayerHands&) = delete;

    // The object at PATH among the loaded scenes (as docs/scenarios.md writes paths), or
    // nullptr.
    tl::GameObject* find(const std::string& path) const;

    void setAxis(const std::string& name, float value);
    // Pointer down on the button at PATH unless it is already held; pointer up when held.
    // False when there is no such object.
    bool hold(const std::string& path);
    void letGo(const std::string& path);
    bool holding(const std::string& path) const;
    bool click(const std::string& path);
    // False when there is no slider at PATH.
    bool drag(const std::string& path, float value);
    // Whether a shown button or slider covers the point of the reference screen: a finger
    // there presses it, not the world behind it.
    bool controlAt(tl::Vec2 referencePoint) const;
    // A press and release at the point; one over a control is marked as on the UI, as a
    // person's is, so what takes taps on the world ignores it.
    void tapScreen(tl::Vec2 referencePoint);
    // False when no camera shows the point (no main camera, or the point is behind it).
    bool tapWorld(tl::Vec3 worldPoint);

    // Every axis back to 0 and every button let go.
    void releaseAll();

private:
    tl::Engine& engine_;
    std::vector<std::string> axes_;
    struct Held {
        std::string path;
        tl::GameObject* object;
    };
    std::vector<Held> held_;
};

}  // namespace bot
