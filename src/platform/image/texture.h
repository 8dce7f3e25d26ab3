#pragma once
// A picture in memory, as decoded images and raw-image widgets hold it.
#include <cstdint>
#include <vector>

namespace tl {

// Pixels in memory, RGBA8, rows top to bottom.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace tl
