#pragma once
// How scenario messages write values: "expected (1, 2, 3), got (1, 2, 3.5)".
#include <string>

#include "platform/math/space.h"

namespace app {

std::string inQuotes(const std::string& s);
std::string boolText(bool b);
// Six significant digits.
std::string formatNumber(double v);
// "(x, y, z)"
std::string formatVec(tl::Vec3 v);

}  // namespace app
