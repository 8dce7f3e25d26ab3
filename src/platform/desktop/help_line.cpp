#include "platform/desktop/help_line.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/input/input.h"

namespace tl {

namespace {

// A control stays in the help line this long after the game last read it, so controls read
// only in physics steps (not every frame) do not flicker.
constexpr double kLinger = 0.5;

std::string keysText(const AxisKeyBinding& b) {
    std::string text;
    for (const KeyDirection& d : {b.first, b.second}) {
        if (d.key < 0) continue;
        if (!text.empty()) text += " / ";
        text += keyName(d.key);
    }
    return text;
}

}  // namespace

std::string keyName(int key) {
    switch (key) {
        case keys::kSpace:
            return "Space";
        case keys::kEscape:
            return "Esc";
        case keys::kReturn:
            return "Enter";
        case keys::kUp:
            return "Up";
        case keys::kDown:
            return "Down";
        case keys::kLeft:
            return "Left";
        case keys::kRight:
            return "Right";
        default:
            break;
    }
    if (key > 32 && key < 127) return std::string(1, static_cast<char>(std::toupper(key)));
    return "key " + std::to_string(key);
}

HelpLine::HelpLine(const ControlBindings& bindings) : alwaysShown_(bindings.alwaysShown) {
    for (const AxisKeyBinding& b : bindings.keys) {
        auto named = std::find_if(controls_.begin(), controls_.end(), [&](const Control& c) {
            return std::strcmp(c.name, b.name) == 0;
        });
        const std::string keys = keysText(b);
        if (named == controls_.end()) {
            controls_.push_back({b.name, std::string(b.name) + ": " + keys, {}});
            named = controls_.end() - 1;
        } else if (named->text.find(keys) == std::string::npos) {
            named->text += ", " + keys;  // a second pair of keys: "W / S, Up / Down"
        }
        bool known = std::any_of(named->axes.begin(), named->axes.end(),
                                 [&](const char* a) { return std::strcmp(a, b.axis) == 0; });
        if (!known) named->axes.push_back(b.axis);
    }
    std::size_t longest = alwaysShown_.size();
    for (const Control& c : controls_) longest += c.text.size() + 3;
    text_.reserve(longest + 3);  // every control at once: the line never allocates
}

void HelpLine::update(const Input& input, double now) {
    text_.clear();
    for (Control& c : controls_) {
        for (const char* axis : c.axes)
            if (input.axisReadThisFrame(axis)) c.seenAt = now;
        if (now - c.seenAt > kLinger) continue;
        if (!text_.empty()) text_ += "   ";
        text_ += c.text;
    }
    if (!text_.empty() && !alwaysShown_.empty()) {
        text_ += "   ";
        text_ += alwaysShown_;
    }
}

}  // namespace tl
