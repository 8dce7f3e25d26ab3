#include "platform/ui/operation_binding.h"

#include "platform/scene/component.h"
#include "platform/scene/component_type.h"

namespace tl {

void OperationBinding::invoke() const {
    // A binding to a component that is gone or not running does nothing, as for a player.
    if (!target || !operation || target->isDestroyed()) return;
    operation->call(*target, argument);
}

void UiEvent::invoke() const {
    // Copies: a handler may rebind the button or load a scene.
    std::vector<OperationBinding> b = bindings;
    for (const OperationBinding& binding : b) binding.invoke();
    std::vector<std::function<void()>> l = listeners;
    for (const auto& fn : l) fn();
}

}  // namespace tl
