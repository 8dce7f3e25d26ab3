/*
 * Raises and lowers a carriage from two held-button flags and one signed input control. The
 * pointer operations only set or clear the flags; the movement itself happens in FixedUpdate,
 * which tests the carriage's local height before each move. The moves run in a fixed order, up
 * button, down button, then hand control, and each test sees the height left by the move before
 * it.
 */
#include "vehicles/PalletJack.h"

#include <cassert>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/app/log.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"

namespace game {

void PalletJack::describe(tl::ComponentType& type) {
    tl::TypeBuilder<PalletJack>(type)
        .field("lifter", &PalletJack::lifter)
        .field("moveSpeed", &PalletJack::moveSpeed)
        .field("moveUp", &PalletJack::moveUp)
        .field("moveDown", &PalletJack::moveDown)
        .field("StateHand", &PalletJack::StateHand)
        .field("minHand", &PalletJack::minHand)
        .field("maxHand", &PalletJack::maxHand)
        .operation("UpPointerDown", &PalletJack::UpPointerDown)
        .operation("UpPointerUp", &PalletJack::UpPointerUp)
        .operation("DownPointerDown", &PalletJack::DownPointerDown)
        .operation("DownPointerUp", &PalletJack::DownPointerUp);
}

void PalletJack::Awake() {
    assert(lifter && "the fork carriage is set in the scene");
}

float PalletJack::height() const {
    return lifter->transform().localPosition().y;
}

void PalletJack::move(float distance) {
    lifter->transform().translate({0.f, distance, 0.f});
}

void PalletJack::logHeight() const {
    // Formatted on the stack: this runs every physics step a button is held.
    static constexpr std::string_view kPrefix = "Lifter y: ";
    // The prefix takes 10 characters and leaves 38, more than the shortest form of any float
    // needs. The view carries its own length, so no terminator is written.
    char line[48];
    std::memcpy(line, kPrefix.data(), kPrefix.size());
    char* end = line + sizeof line;
    // This is the world height, while the limits are tested against the local one, so the two
    // differ when a parent is raised.
    auto result = std::to_chars(line + kPrefix.size(), end, lifter->transform().position().y);
    tl::engine().log().write(std::string_view(line, static_cast<std::size_t>(result.ptr - line)));
}

void PalletJack::FixedUpdate() {
    const float step = moveSpeed * static_cast<float>(tl::engine().clock().deltaTime());
    // Sampled before any early return, so StateHand is current even in a step that a button limit
    // ends.
    StateHand = tl::engine().input().controlState("PalletHand");

    // A button at its limit ends the whole step: what follows it does not run.
    if (moveUp) {
        logHeight();
        // The limit is tested before the move, not after it. At speed 2 and a 0.02 s step, a
        // carriage at 2.19 still moves to 2.23 and is held from the next step on.
        if (height() >= kButtonTop) return;
        move(step);
    }
    if (moveDown) {
        logHeight();
        if (height() <= kButtonBottom) return;
        move(-step);
    }
    if (StateHand == -1) {
        if (height() <= minHand) return;
        move(-step);
    } else if (StateHand == 1) {
        if (height() >= maxHand) return;
        move(step);
    }
}

}  // namespace game
