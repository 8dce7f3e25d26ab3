/*
 * Builds a list of named controls from the key bindings once, then rebuilds one line of text from
 * it on each update. Bindings that share a name merge into one control, which gathers their keys,
 * axes and UI objects. An update stamps a control with the current time when the game read one of
 * its axes or the UI walk met one of its objects, and the line joins the controls stamped recently
 * enough.
 */
#include "platform/desktop/help_line.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/input/input.h"
#include "platform/ui/ui_tree.h"

namespace tl {

namespace {

// A control stays in the help line this long after the game last read it, so controls read
// only in physics steps (not every frame) do not flicker.
constexpr double kLinger = 0.5;

// A negative key is left out together with its separator: 'r' and 'f' give "R / F", while -1 and
// space give just "Space".
std::string keysText(KeyDirection first, KeyDirection second) {
    std::string text;
    for (const KeyDirection& d : {first, second}) {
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

// The reference points into controls_, so a later call that adds a control can invalidate it; the
// constructor uses each one at once. The name is kept as a pointer and must outlive this object.
HelpLine::Control& HelpLine::control(const char* name, const std::string& keys) {
    auto named = std::find_if(controls_.begin(), controls_.end(),
                              [&](const Control& c) { return std::strcmp(c.name, name) == 0; });
    if (named == controls_.end()) {
        controls_.push_back({name, std::string(name) + ": " + keys, {}, {}});
        return controls_.back();
    }
    if (named->text.find(keys) == std::string::npos)
        named->text += ", " + keys;  // a second pair of keys: "W / S, Up / Down"
    return *named;
}

HelpLine::HelpLine(const ControlBindings& bindings) : alwaysShown_(bindings.alwaysShown) {
    auto addOnce = [](std::vector<const char*>& names, const char* name) {
        bool known = std::any_of(names.begin(), names.end(),
                                 [&](const char* n) { return std::strcmp(n, name) == 0; });
        if (!known) names.push_back(name);
    };
    for (const AxisKeyBinding& b : bindings.keys)
        addOnce(control(b.name, keysText(b.first, b.second)).axes, b.axis);
    for (const SliderKeyBinding& b : bindings.sliders)
        addOnce(control(b.name, keysText(b.first, b.second)).objects, b.object);
    for (const ButtonKeyBinding& b : bindings.buttons)
        addOnce(control(b.name, keysText({b.key, 1.f}, {})).objects, b.object);
    // Lets update skip the walk over the UI when no binding works an object.
    for (const Control& c : controls_)
        if (!c.objects.empty()) hasObjects_ = true;
    std::size_t longest = alwaysShown_.size();
    for (const Control& c : controls_) longest += c.text.size() + 3;
    text_.reserve(longest + 3);  // every control at once: the line never allocates
}

void HelpLine::noteShownObjects(const World& world, double now) {
    visitUi(world, [&](const UiNode& node) {
        const std::string& name = node.object->name();
        for (Control& c : controls_)
            for (const char* object : c.objects)
                if (name == object) c.seenAt = now;
    });
}

void HelpLine::update(const Input& input, double now, const World* world) {
    // Comes before the loop so that a control whose object is met now shows in this same update.
    if (world && hasObjects_) noteShownObjects(*world, now);
    text_.clear();
    for (Control& c : controls_) {
        for (const char* axis : c.axes)
            if (input.axisReadThisFrame(axis)) c.seenAt = now;
        // A control never seen has a stamp far in the past and stays hidden. One last seen at 10.0
        // still shows at 10.5 and is gone at 10.6.
        if (now - c.seenAt > kLinger) continue;
        if (!text_.empty()) text_ += "   ";
        text_ += c.text;
    }
    // The fixed text only follows a shown control; with none, the line stays empty.
    if (!text_.empty() && !alwaysShown_.empty()) {
        text_ += "   ";
        text_ += alwaysShown_;
    }
}

}  // namespace tl
