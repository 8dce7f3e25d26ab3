/*
 * Keeps input state twice: device calls change the pending copy, and sampleFrame() publishes it
 * for the frame. Axes, held keys and pointer position carry over until changed, while presses are
 * cleared once published. Reading a known axis also records its name until the next sample.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace tl {

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) return 0.f;
    // Bounded by the number of axis names: a frame reads a handful, many times over.
    const std::string* key = &it->first;
    // Comparing addresses is enough, since entries of axes_ are never erased.
    if (std::find(readThisFrame_.begin(), readThisFrame_.end(), key) == readThisFrame_.end())
        readThisFrame_.push_back(key);
    return it->second;
}

bool Input::axisReadThisFrame(std::string_view name) const {
    for (const std::string* read : readThisFrame_)
        if (*read == name) return true;
    return false;
}

void Input::setAxis(std::string_view name, float value) {
    value = std::clamp(value, -1.f, 1.f);
    auto it = pendingAxes_.find(name);
    if (it == pendingAxes_.end())
        pendingAxes_.emplace(std::string(name), value);
    else
        it->second = value;
}

void Input::pressKey(int key) {
    if (!valid(key)) return;
    auto k = static_cast<std::size_t>(key);
    // A repeated press while held is no new key-down; press and release between samples gives down
    // without held.
    if (!pendingHeld_[k]) pendingDown_[k] = true;
    pendingHeld_[k] = true;
}

void Input::releaseKey(int key) {
    if (!valid(key)) return;
    pendingHeld_[static_cast<std::size_t>(key)] = false;
}

void Input::pressPointer(Vec2 screenPoint, bool onUi) {
    pendingPointerPress_ = true;
    pendingPressOnUi_ = onUi;
    pendingPointerHeld_ = true;
    pendingPointerPosition_ = screenPoint;
}

void Input::releasePointer() {
    pendingPointerHeld_ = false;
}

void Input::releaseAll() {
    // Zeroed, not erased: sampleFrame() copies only the names found here, so an erased axis would
    // keep its last value in axes_.
    for (auto& [name, value] : pendingAxes_) value = 0.f;
    pendingHeld_.reset();
    pendingPointerHeld_ = false;
}

void Input::sampleFrame() {
    // Copy values, not the map: after the first frame every axis name exists in both, so
    // this allocates only when a new axis name appears.
    for (const auto& [name, value] : pendingAxes_) {
        auto it = axes_.find(name);
        if (it == axes_.end())
            axes_.emplace(name, value);
        else
            it->second = value;
    }
    readThisFrame_.clear();
    held_ = pendingHeld_;
    wentDown_ = pendingDown_;
    pendingDown_.reset();
    pointerPressed_ = pendingPointerPress_;
    pointerPressOnUi_ = pendingPointerPress_ && pendingPressOnUi_;
    pendingPressOnUi_ = false;
    // A tap pressed and released between two samples still counts as held for one frame.
    pointerHeld_ = pendingPointerHeld_ || pendingPointerPress_;
    pendingPointerPress_ = false;
    pointerPosition_ = pendingPointerPosition_;
}

}  // namespace tl
