/*
 * Converts freeze flags to and from YAML through one name table that serves both directions.
 * Reading combines the bits of one name or a list of names; writing tries an exact table match
 * first, then splits the value into a list. Table order therefore matters to writing but not to
 * reading.
 */
#include "platform/physics/physics_codecs.h"

#include <string_view>

namespace tl {

namespace {

struct ConstraintName {
    Constraints value;
    const char* name;
};

// Groups first, so writing picks the shortest spelling.
constexpr ConstraintName kNames[] = {
    {Constraints::FreezeAll, "all"},
    {Constraints::FreezePosition, "position"},
    {Constraints::FreezeRotation, "rotation"},
    {Constraints::FreezePositionX, "positionX"},
    {Constraints::FreezePositionY, "positionY"},
    {Constraints::FreezePositionZ, "positionZ"},
    {Constraints::FreezeRotationX, "rotationX"},
    {Constraints::FreezeRotationY, "rotationY"},
    {Constraints::FreezeRotationZ, "rotationZ"},
    {Constraints::None, "none"},
};

// Adds to the bits already in out, so list items accumulate and repeats are harmless. An empty
// string means success.
std::string readOne(const YAML::Node& node, Constraints& out, FieldContext& c) {
    if (!node.IsScalar())
        return c.fail(node, "expected a constraint name, got " + codec::describe(node));
    for (const ConstraintName& n : kNames) {
        if (node.Scalar() == n.name) {
            out |= n.value;
            return {};
        }
    }
    return c.fail(node, "unknown constraint " + codec::describe(node) +
                            " (none, all, position, rotation, positionX..Z, rotationX..Z)");
}

}  // namespace

}  // namespace tl

std::string tl::FieldCodec<tl::Constraints>::read(const YAML::Node& node, tl::Constraints& out,
                                                  tl::FieldContext& c) {
    // Collected in a local so that a bad item halfway through a list leaves out untouched. An
    // empty list gives None.
    Constraints value = Constraints::None;
    if (node.IsSequence()) {
        for (const YAML::Node& item : node)
            if (std::string error = readOne(item, value, c); !error.empty()) return error;
    } else if (codec::isNull(node)) {
        value = Constraints::None;
    } else if (std::string error = readOne(node, value, c); !error.empty()) {
        return error;
    }
    out = value;
    return {};
}

YAML::Node tl::FieldCodec<tl::Constraints>::write(const tl::Constraints& value) {
    for (const ConstraintName& n : kNames)
        if (value == n.value) return YAML::Node(std::string(n.name));
    // No single name fits, so take names greedily: position plus rotationX fails "all", matches
    // "position", then "rotationX", giving [position, rotationX].
    YAML::Node list(YAML::NodeType::Sequence);
    Constraints left = value;
    for (const ConstraintName& n : kNames) {
        if (n.value == Constraints::None || !hasAll(left, n.value)) continue;
        list.push_back(std::string(n.name));
        // Clearing the bits keeps a group's single axes from being listed again after it.
        left &= ~n.value;
    }
    list.SetStyle(YAML::EmitterStyle::Flow);
    return list;
}
