#include "tasks/task_components.h"

#include "platform/scene/component_registry.h"

namespace game {

// None yet: each component of this folder is added here as it is written.
void registerTaskComponents(tl::ComponentRegistry&) {}

}  // namespace game
