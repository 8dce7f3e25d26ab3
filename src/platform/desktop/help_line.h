#pragma once
// The help line: the names and keys of the controls the game is reading, in plain words
// ("Boom up / down: R / F"), then the keys that are always there.
#include <string>
#include <vector>

#include "platform/desktop/control_bindings.h"

namespace tl {

class Input;

class HelpLine {
public:
    explicit HelpLine(const ControlBindings& bindings);

    // Notes which controls the game read this frame; `now` is the unscaled time.
    void update(const Input& input, double now);
    const std::string& text() const { return text_; }

private:
    // One named control: its text and every axis it feeds.
    struct Control {
        const char* name;
        std::string text;
        std::vector<const char*> axes;
        double seenAt = -1e9;
    };
    std::vector<Control> controls_;
    std::string alwaysShown_;
    std::string text_;
};

// "R", "Space", "Up": how the help line writes an engine key number.
std::string keyName(int key);

}  // namespace tl
