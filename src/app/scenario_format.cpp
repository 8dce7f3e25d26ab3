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
    // Appended piece by piece: `"(" + std::string&&` makes GCC 12 at -O3 report a false
    // overlapping copy (-Wrestrict).
    std::string out = "(";
    out += formatNumber(v.x);
    out += ", ";
    out += formatNumber(v.y);
    out += ", ";
    out += formatNumber(v.z);
    out += ')';
    return out;
}

}  // namespace app
