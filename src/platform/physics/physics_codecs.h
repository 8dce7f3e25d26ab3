#pragma once
// Scene-file syntax of the physics value types.
//
// Constraints: "none", "all", "position", "rotation", one freeze ("positionY") or a list of
// them ([positionY, rotationX, rotationZ]). Axes of a capsule: X, Y or Z.
#include "platform/physics/collider.h"
#include "platform/physics/constraints.h"
#include "platform/scene/field_codec.h"

template <>
struct tl::EnumNames<tl::Axis> {
    static constexpr const char* typeName = "axis";
    static constexpr tl::EnumName<tl::Axis> names[] = {
        {tl::Axis::X, "X"}, {tl::Axis::Y, "Y"}, {tl::Axis::Z, "Z"}};
};

template <>
struct tl::FieldCodec<tl::Constraints> {
    static std::string typeName() { return "constraints"; }
    static std::string read(const YAML::Node& node, tl::Constraints& out, tl::FieldContext& c);
    static YAML::Node write(const tl::Constraints& value);
};
