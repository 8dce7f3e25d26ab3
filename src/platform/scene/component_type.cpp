/*
 * Creates components and finds their fields and operations by exact name, giving null when there
 * is no match.
 */
#include "platform/scene/component_type.h"

#include "platform/scene/component.h"

namespace tl {

// Abstract types and those without a default constructor have no factory.
std::unique_ptr<Component> ComponentType::create() const {
    return factory_ ? factory_() : nullptr;
}

const FieldDesc* ComponentType::field(std::string_view name) const {
    for (const FieldDesc& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationDesc* ComponentType::operation(std::string_view name) const {
    for (const OperationDesc& op : operations_)
        if (op.name == name) return &op;
    return nullptr;
}

}  // namespace tl
