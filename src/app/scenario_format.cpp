#include "app/scenario_format.h"

#include <sstream>

namespace app {

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

std::string boolText(bool b) {
    return b ? "true" : "false";
}

std::string formatNumber(double v) {
    std::ostringstream out;
    out.precision(6);
    out << v;
    return out.str();
}

std::string formatVec(tl::Vec3 v) {
    return "(" + formatNumber(v.x) + ", " + formatNumber(v.y) + ", " + formatNumber(v.z) + ")";
}

}  // namespace app
