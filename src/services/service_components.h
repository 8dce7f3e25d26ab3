#pragma once
// Registers the monetisation and cross-promotion components, and wires the ad SDKs to them.
namespace tl {
class ComponentRegistry;
}

namespace game {

void registerServiceComponents(tl::ComponentRegistry& registry);

}  // namespace game
