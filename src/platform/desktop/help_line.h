#pragma once
// The help line: the names and keys of the controls the game is reading, in plain words
// ("Boom up / down: R / F"), then the keys that are always there.
#include <string>
#include <vector>

#include "platform/desktop/control_bindings.h"

namespace tl {

class Input;
class World;

class HelpLine {
public:
    explicit HelpLine(const ControlBindings& bindings);

    // Notes which controls the game read this frame, and (given the world) which on-screen
    // controls with keys are shown; `now` is the unscaled time.
    void update(const Input& input, double now, const World* world = nullptr);
    const std::string& text() const { return text_; }

private:
    // One named control: its text and every axis it feeds, or the UI objects it works.
    struct Control {
        const char* name;
        std::string text;
        std::vector<const char*> axes;
        std::vector<const char*> objects;
        double seenAt = -1e9;
    };
    Control& control(const char* name, const std::string& keys);
    void noteShownObjects(const World& world, double now);
    std::vector<Control> controls_;
    bool hasObjects_ = false;
    std::string alwaysShown_;
    std::string text_;
};

// "R", "Space", "Up": how the help line writes an engine key number.
std::string keyName(int key);

}  // namespace tl
