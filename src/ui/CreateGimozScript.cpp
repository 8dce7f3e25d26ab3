/*
 * Binds the marker's radius and colour to field names; the header's two overrides then return
 * those values.
 */
#include "ui/CreateGimozScript.h"

#include "platform/scene/type_builder.h"

namespace game {

void CreateGimozScript::describe(tl::ComponentType& type) {
    tl::TypeBuilder<CreateGimozScript>(type)
        .field("GizmosSize", &CreateGimozScript::GizmosSize)
        .field("GizmosColor", &CreateGimozScript::GizmosColor);
}

}  // namespace game
