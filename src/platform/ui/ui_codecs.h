#pragma once
// Scene-file syntax of the UI value types.
#include "platform/scene/field_codec.h"
#include "platform/ui/operation_binding.h"

namespace tl {

// Button bindings: [{target: PATH, component: TypeName, op: name, arg: INT}, ...]; `arg` is
// given exactly when the operation takes an integer. Code-added listeners are kept.
template <>
struct FieldCodec<UiEvent> {
    static constexpr bool refersToObjects = true;
    static std::string typeName() { return "list of bindings"; }
    static std::string read(const YAML::Node& n, UiEvent& out, FieldContext& c);
    static YAML::Node write(const UiEvent& v);
};

}  // namespace tl
