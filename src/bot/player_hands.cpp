/*
 * Passes a step's wishes on to the engine's input and UI queue, looking objects up by path at each
 * call instead of caching them for the caller. Axes set away from zero and buttons pressed are
 * noted in two lists, which releaseAll works through when everything must be let go. Clicks, drags
 * and taps leave nothing held, so they are not noted.
 */
#include "bot/player_hands.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/widgets.h"

namespace bot {

PlayerHands::~PlayerHands() = default;

tl::GameObject* PlayerHands::find(const std::string& path) const {
    return tl::findObjectByPath(path, engine_.scenes().loadedRoots());
}

void PlayerHands::setAxis(const std::string& name, float value) {
    engine_.input().setAxis(name, value);
    // A zero is still sent to the input but adds no name, and a name is kept once however often it
    // is set. It stays listed after going back to zero, which only costs a repeated zero in
    // releaseAll.
    if (value != 0.f && std::find(axes_.begin(), axes_.end(), name) == axes_.end())
        axes_.push_back(name);
}

bool PlayerHands::hold(const std::string& path) {
    // A step may call this every frame: only the first call queues a pointer down, which also
    // keeps each path in the list once.
    if (holding(path)) return true;
    tl::GameObject* button = find(path);
    if (!button) return false;
    engine_.ui().queue(tl::UiEvents::Kind::PointerDown, *button);
    held_.push_back({path, button});
    return true;
}

void PlayerHands::letGo(const std::string& path) {
    auto it =
        std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.path == path; });
    if (it == held_.end()) return;
    // Only the button pressed is let go: its scene may have gone meanwhile.
    if (find(path) == it->object) engine_.ui().queue(tl::UiEvents::Kind::PointerUp, *it->object);
    // Erasing comes last because releaseAll passes the path by reference out of this very entry.
    // It happens even when no pointer up was queued, so that loop always ends.
    held_.erase(it);
}

bool PlayerHands::holding(const std::string& path) const {
    return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.path == path; });
}

bool PlayerHands::click(const std::string& path) {
    tl::GameObject* button = find(path);
    if (!button) return false;
    engine_.ui().queue(tl::UiEvents::Kind::Click, *button);
    return true;
}

bool PlayerHands::drag(const std::string& path, float value) {
    tl::GameObject* object = find(path);
    auto* slider = object ? object->getComponent<tl::Slider>() : nullptr;
    if (!slider) return false;
    // A finger on the handle: the value changes only when it moves.
    if (slider->value() != value) slider->setValue(value);
    return true;
}

bool PlayerHands::controlAt(tl::Vec2 point) const {
    return tl::pressTarget(engine_.world(), point).has_value();
}

void PlayerHands::tapScreen(tl::Vec2 point) {
    // Whether a control is under the point is settled before the press, which carries the answer
    // with it.
    engine_.input().pressPointer(point, controlAt(point));
    engine_.input().releasePointer();
}

bool PlayerHands::tapWorld(tl::Vec3 worldPoint) {
    const tl::Camera* camera = tl::Camera::main();
    if (!camera) return false;
    const tl::Vec3 p = camera->worldToScreenPoint(worldPoint);
    if (p.z <= 0.f) return false;
    tapScreen({p.x, p.y});
    return true;
}

void PlayerHands::releaseAll() {
    for (const std::string& name : axes_) engine_.input().setAxis(name, 0.f);
    axes_.clear();
    while (!held_.empty()) letGo(held_.back().path);
}

}  // namespace bot
