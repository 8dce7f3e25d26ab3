#pragma once
// A duration kept in a 32-bit float field, as the decimal number the scene wrote. 0.2f is
// 0.20000000298 as a double, and a wait of that long takes one 1/60 s frame more than 0.2 s.
#include <charconv>

namespace game {

inline double sceneSeconds(float value) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;  // shortest round trip
    double seconds = value;
    std::from_chars(text, end, seconds);
    return seconds;
}

}  // namespace game
