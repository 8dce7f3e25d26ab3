#pragma once
// Encoded pictures made in memory for tests.
#include <string>

namespace testing_support {

// A PNG of width x height pixels; pixel (x, y) is (10 + x, 20 + y, 30, 255).
std::string pngBytes(int width, int height);
// A JPEG of the same pixels (lossy: colours come back within a few steps).
std::string jpegBytes(int width, int height);

}  // namespace testing_support
