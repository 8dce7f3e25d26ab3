#pragma once
// Per-axis freezes of a rigid body's position and rotation, along the world axes.
#include <cstdint>

namespace tl {

enum class Constraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = 0b000111,
    FreezeRotation = 0b111000,
    FreezeAll = 0b111111,
};

constexpr Constraints operator|(Constraints a, Constraints b) {
    return static_cast<Constraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr Constraints operator&(Constraints a, Constraints b) {
    return static_cast<Constraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr Constraints operator~(Constraints a) {
    return static_cast<Constraints>(~static_cast<std::uint8_t>(a) & 0b111111);
}
constexpr Constraints& operator|=(Constraints& a, Constraints b) {
    return a = a | b;
}
constexpr Constraints& operator&=(Constraints& a, Constraints b) {
    return a = a & b;
}
// True when every freeze of `which` is set in `set`.
constexpr bool hasAll(Constraints set, Constraints which) {
    return (set & which) == which;
}

}  // namespace tl
