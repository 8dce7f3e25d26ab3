/*
 * Supplies the fields shared by all components and resolves a field name against a type's own
 * fields before them.
 */
#include "platform/scene/type_builder.h"

namespace tl {

const std::vector<FieldDesc>& commonFields() {
    // Built on first use through a temporary ComponentType, then kept, so pointers into it stay
    // valid.
    static const std::vector<FieldDesc> fields = [] {
        ComponentType common("Component", {}, nullptr);
        TypeBuilder<Component>(common).field("enabled", &Component::enabled,
                                             &Component::setEnabled);
        return common.fields();
    }();
    return fields;
}

const FieldDesc* findField(const ComponentType& type, std::string_view name) {
    if (const FieldDesc* f = type.field(name)) return f;
    for (const FieldDesc& f : commonFields())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace tl
